// The one door to process-wide matters, which every side gives whole: the
// clock, the handlers of the ways a user can break in, and the end. (What a
// signal removes and the standard streams, which only the converter
// programs use, are in platform/hosted.h.)
#pragma once
#include <cstdint>

namespace platform {
namespace process {

// Monotonic milliseconds since some fixed point.
int64_t milliseconds();

// Installs the handlers for the ways a run is broken into; idempotent.
// POSIX: the termination signals (SIGINT, SIGTERM, SIGHUP, SIGQUIT: clean
// up, then end by the same signal), the fatal signals (restore the
// terminal, then the default action), and SIGXFSZ ignored so a file size
// limit is a failed write (stopping, resuming and resizing belong to the
// terminal side of the display). DOS: Ctrl-Break and Ctrl-C do nothing and
// a disk error fails the call instead of asking the user; exitProcess puts
// the machine's handlers back.
void installSignalHandlers();

// The real end of the process, with the status a calling script sees
// (on DOS its errorlevel).
[[noreturn]] void exitProcess(int status);

}  // namespace process
}  // namespace platform
