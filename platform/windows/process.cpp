// Process-wide matters on Windows: the clock from the tick count, the crash
// filter and the end. Nothing ends the program behind its back: Ctrl-C and
// Ctrl-Break are keys (keyboard.cpp), a disk that is not there fails the
// call instead of asking in a window, and a crash puts the console back
// before Windows ends the program.
#include "platform/os_process.h"
#include "platform/windows/console.h"

namespace platform {
namespace process {

namespace {

using namespace win32;

constexpr long kExecuteHandler = 1;  // end the program, without a dialog

struct Clock {
  Dword lastTicks;
  int64_t wraps;  // GetTickCount wraps after 49.7 days
};
Clock gClock;
bool gInstalled;

long __attribute__((stdcall)) onCrash(ExceptionPointers*) {
  console::restore();
  return kExecuteHandler;
}

}  // namespace

int64_t milliseconds() {
  const Dword ticks = GetTickCount();
  if (ticks < gClock.lastTicks) ++gClock.wraps;
  gClock.lastTicks = ticks;
  return (gClock.wraps << 32) + ticks;
}

void installSignalHandlers() {
  if (gInstalled) return;
  gInstalled = true;
  SetErrorMode(kSemFailCriticalErrors);
  SetUnhandledExceptionFilter(onCrash);
}

void exitProcess(int status) {
  console::restore();
  ExitProcess(static_cast<unsigned>(status));
}

}  // namespace process
}  // namespace platform
