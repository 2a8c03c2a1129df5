// The seams through which tests, benchmarks and tools put something in the
// place of the machine: a chosen display and where its bytes go, keys from
// a script, another file as the program's own. Every side gives all of
// them; a side with nothing to put in place does what is written below.
#pragma once
#include <cstdint>

namespace platform {

// Where the plain display's final text and the terminal display's bytes go.
// Tests install a sink to capture them; by default they go to standard output.
using OutputSink = void (*)(const uint8_t* bytes, int64_t count);

namespace display {

enum class Side { Plain, Terminal, Silent };

// Forces a display regardless of standard output (tests, benchmarks);
// Silent writes nothing at all. DOS has only its video memory: any side
// asked for opens that, and the sink is never called.
void openAs(Side side, OutputSink sink);

// The display in use; DOS answers Terminal (cells drawn as they change).
Side side();

}  // namespace display

namespace keyboard {

// Keys from these bytes instead of standard input, decoded as a terminal's
// bytes are; after the last byte the input counts as closed. DOS has no
// such input: the BIOS keeps giving the keys, and the script is ignored.
void openScript(const uint8_t* bytes, int64_t count);

}  // namespace keyboard

namespace osfiles {

// From now on the file at `path` counts as the program's own; nullptr: the
// program has none (a host build of the viewer, which carries no data, and
// the in-process tests), and openProgramFile answers 53. Every side keeps
// this promise.
void setProgramFile(const char* path);

}  // namespace osfiles
}  // namespace platform
