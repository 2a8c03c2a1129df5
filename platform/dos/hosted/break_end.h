// The end of a run that Ctrl-C or Ctrl-Break asked for (internal to the
// DOS converter's side): what a termination signal does on Linux.
#pragma once
#include <cstdint>

extern "C" {
// Set by the Ctrl-Break (int 1Bh) and Ctrl-C (int 23h) handlers of
// start.S; the run ends at the keyboard side's next look at the keys.
extern uint8_t lstDosBreakSeen;
void lstDosNoteBreak();
}

namespace platform {
namespace process {

enum class Break { ControlC, ControlBreak };

// Closes the files, removes those registered with removeOnSignal, says so
// on standard error and ends with errorlevel 1. Called only between DOS
// calls, never from an interrupt handler.
[[noreturn]] void endOnBreak(Break which);

}  // namespace process

namespace keyboard {

// Ends the run when Ctrl-C or Ctrl-Break was asked for (the handlers' flag,
// or the key next in the BIOS buffer); returns otherwise. The keyboard's
// polls and waits look first, and so does every call of the file side.
void endOnBreakKey();

}  // namespace keyboard
}  // namespace platform
