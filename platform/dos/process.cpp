// Process-wide matters on DOS: the clock from the BIOS tick, the break and
// disk error handlers, and the end. Nothing ends the program behind its
// back: Ctrl-Break and Ctrl-C are left to the keyboard as keys, and DOS's
// break checking is off while the program runs.
#include "platform/dos/dos_calls.h"
#include "platform/os_process.h"

extern "C" {
uint16_t lstDosPsp;
uint16_t lstDosCriticalCode;
uint8_t lstDosCriticalSeen;
}

namespace platform {
namespace process {

namespace {

constexpr uint8_t kBreakVector = 0x1B;     // BIOS: Ctrl-Break pressed
constexpr uint8_t kControlCVector = 0x23;  // DOS: Ctrl-C or Ctrl-Break seen
constexpr uint8_t kDiskErrorVector = 0x24;

struct Saved {
  bool installed;
  uint8_t breakChecking;
  dos::Vector breakHandler, controlCHandler, diskErrorHandler;
};
Saved gSaved;

struct Clock {
  uint32_t lastTicks;
  int64_t days;
};
Clock gClock;

constexpr uint32_t kTicksPerDay = 0x1800B0;  // the BIOS counter's wrap at midnight

// A handler of this program: its offset in the program's one segment.
dos::Vector ours(void (*handler)()) {
  return dos::Vector{dos::near(reinterpret_cast<const void*>(handler)), dos::codeSegment()};
}

}  // namespace

int64_t milliseconds() {
  // The BIOS counts 1193182 / 65536 ticks a second at 0040:006C.
  const uint32_t ticks = dos::readFar32(0x40, 0x6C);
  if (ticks < gClock.lastTicks) ++gClock.days;
  gClock.lastTicks = ticks;
  const int64_t total = gClock.days * kTicksPerDay + ticks;
  return total * 65536000 / 1193182;
}

void installSignalHandlers() {
  if (gSaved.installed) return;
  gSaved.installed = true;
  gSaved.breakHandler = dos::getVector(kBreakVector);
  gSaved.controlCHandler = dos::getVector(kControlCVector);
  gSaved.diskErrorHandler = dos::getVector(kDiskErrorVector);
  dos::Registers get{0x3300, 0, 0, 0, 0, 0};
  dos::call(get);
  gSaved.breakChecking = static_cast<uint8_t>(get.dx);
  dos::Registers off{0x3301, 0, 0, 0, 0, 0};
  dos::call(off);

  dos::setVector(kBreakVector, ours(lstDosIgnoreBreak));
  dos::setVector(kControlCVector, ours(lstDosIgnoreBreak));
  dos::setVector(kDiskErrorVector, ours(lstDosCriticalError));
}

void exitProcess(int status) {
  if (gSaved.installed) {
    dos::setVector(kBreakVector, gSaved.breakHandler);
    dos::setVector(kControlCVector, gSaved.controlCHandler);
    dos::setVector(kDiskErrorVector, gSaved.diskErrorHandler);
    dos::Registers restore{0x3301, 0, 0, gSaved.breakChecking, 0, 0};
    dos::call(restore);
  }
  dos::Registers end{static_cast<uint16_t>(0x4C00 | (status & 0xFF)), 0, 0, 0, 0, 0};
  dos::call(end);
  for (;;) {
  }
}

}  // namespace process
}  // namespace platform
