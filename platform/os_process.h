// The one door to process-wide matters: the clock, signals and the end.
#pragma once
#include <cstdint>

namespace platform {
namespace process {

// Monotonic milliseconds since some fixed point.
int64_t milliseconds();

// Installs the handlers for the termination signals (SIGINT, SIGTERM,
// SIGHUP, SIGQUIT: clean up, then end by the same signal), the fatal
// signals (restore the terminal, then the default action), and ignores
// SIGXFSZ so a file size limit is a failed write. Idempotent. (Stopping,
// resuming and resizing belong to the terminal side of the display.)
void installSignalHandlers();

// A file that a termination signal must remove (the converter's half-written
// output). At most a few are kept; pass the exact name. Unregister when the
// file has been renamed or removed.
void removeOnSignal(const char* name);
void keepOnSignal(const char* name);

// Something to run (async-signal-safe) when a signal ends or stops the
// program: the terminal side restores the terminal with it.
using SignalCleanup = void (*)();
void setSignalCleanup(SignalCleanup cleanup);

// The real end of the process.
[[noreturn]] void exitProcess(int status);

}  // namespace process
}  // namespace platform
