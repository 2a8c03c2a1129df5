// What both DOS programs do alike at the process level: the clock from the
// BIOS tick, taking over the break and disk error vectors (with DOS's break
// checking off) and giving them back, and the end through DOS. Each program
// keeps its own state and names its own break handler (internal to the DOS
// side of the platform layer).
#pragma once
#include <cstdint>

#include "platform/dos/dos_calls.h"

namespace platform {
namespace dos {

constexpr uint8_t kBreakVector = 0x1B;     // BIOS: Ctrl-Break pressed
constexpr uint8_t kControlCVector = 0x23;  // DOS: Ctrl-C or Ctrl-Break seen
constexpr uint8_t kDiskErrorVector = 0x24;

struct TickClock {
  uint32_t lastTicks;
  int64_t days;
};

// Milliseconds since the day the clock first looked, from the BIOS counter
// at 0040:006C (1193182 / 65536 ticks a second), counting its midnight
// wraps.
inline int64_t millisecondsOf(TickClock& clock) {
  constexpr uint32_t kTicksPerDay = 0x1800B0;  // the BIOS counter's wrap at midnight
  const uint32_t ticks = readFar32(0x40, 0x6C);
  if (ticks < clock.lastTicks) ++clock.days;
  clock.lastTicks = ticks;
  const int64_t total = clock.days * kTicksPerDay + ticks;
  return total * 65536000 / 1193182;
}

struct SavedVectors {
  bool installed;
  uint8_t breakChecking;
  Vector breakHandler, controlCHandler, diskErrorHandler;
};

// A handler of this program: its offset in the program's one segment.
inline Vector ours(void (*handler)()) { return Vector{near(reinterpret_cast<const void*>(handler)), codeSegment()}; }

// Ctrl-Break and Ctrl-C to `onBreak`, disk errors to lstDosCriticalError,
// DOS's break checking off; once, however often it is asked.
inline void takeOverVectors(SavedVectors& saved, void (*onBreak)()) {
  if (saved.installed) return;
  saved.installed = true;
  saved.breakHandler = getVector(kBreakVector);
  saved.controlCHandler = getVector(kControlCVector);
  saved.diskErrorHandler = getVector(kDiskErrorVector);
  Registers get{0x3300, 0, 0, 0, 0, 0};
  call(get);
  saved.breakChecking = static_cast<uint8_t>(get.dx);
  Registers off{0x3301, 0, 0, 0, 0, 0};
  call(off);

  setVector(kBreakVector, ours(onBreak));
  setVector(kControlCVector, ours(onBreak));
  setVector(kDiskErrorVector, ours(lstDosCriticalError));
}

// The vectors and break checking as they were, then the end with `status`.
[[noreturn]] inline void endProcess(const SavedVectors& saved, int status) {
  if (saved.installed) {
    setVector(kBreakVector, saved.breakHandler);
    setVector(kControlCVector, saved.controlCHandler);
    setVector(kDiskErrorVector, saved.diskErrorHandler);
    Registers restore{0x3301, 0, 0, saved.breakChecking, 0, 0};
    call(restore);
  }
  Registers end{static_cast<uint16_t>(0x4C00 | (status & 0xFF)), 0, 0, 0, 0, 0};
  call(end);
  for (;;) {
  }
}

}  // namespace dos
}  // namespace platform
