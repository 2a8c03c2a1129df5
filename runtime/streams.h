// Standard output and standard error as plain byte streams, for the lines
// a program writes beside its screen (the operator's command writes nothing
// else). Bytes that a terminal could take for controls never go out: codes
// below 32 and 127 are written as '?'. Bytes above 127 of text in the PC
// character set (names from a list) are its letters and lines, spelt as
// the locale asks (UTF-8, or ASCII stand-ins); text from the system (paths)
// keeps them, as it is the system's own UTF-8.
#pragma once
#include <cstdint>

#include "runtime/text.h"

namespace rt {

enum class Stream { Output, Error };

// One line being put together, then written with a line end (LF) in one go.
// Longer lines are cut at the text limit.
void startStreamLine();
void addToStreamLine(Text pcText);      // list or control-file text
void addSystemText(Text systemText);    // paths, option words
void addNumberToStreamLine(int64_t value);
void writeStreamLine(Stream stream);
// A terminal's line that updates in place: the line (cut to fit 79
// columns) over what the last one showed, without a line end; and erasing
// it. Only for a stream that is a terminal.
void writeStreamLineInPlace(Stream stream);
void eraseLineInPlace(Stream stream);

bool streamIsTerminal(Stream stream);

// A signal that ends the program says so on standard error, in one line
// that starts with `program`.
void noteSignalEnds(const char* program);
// From now on that line says the output was written: it is in place.
void noteOutputWritten();

// At the start of a program: a closed standard stream is opened on the null
// device, so no file opened later takes its number.
void ensureStandardStreams();

// Monotonic milliseconds, for pacing what goes to a terminal.
int64_t milliseconds();

}  // namespace rt
