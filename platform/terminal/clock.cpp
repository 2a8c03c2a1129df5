/*
 * Reads a cheap monotonic clock and, by whether its millisecond has moved, sets how many later
 * calls skip it.
 */
#include "platform/terminal/clock.h"

#include <time.h>

#include "platform/os_process.h"

namespace platform {
namespace terminal_clock {

int64_t coarseMilliseconds() {
  struct timespec now;
  // A system without the coarse clock gets the precise one.
  if (clock_gettime(CLOCK_MONOTONIC_COARSE, &now) != 0) return process::milliseconds();
  return static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

int64_t readClock(ClockCountdown& countdown, int longest) {
  const int64_t now = coarseMilliseconds();
  int grown = countdown.length * 2;
  if (grown > longest) grown = longest;
  // A restarted length of 0 becomes 1; with longest 8, further readings in the same millisecond
  // give 2, 4, 8, 8.
  countdown.length = now != countdown.lastMs || grown < 1 ? 1 : grown;
  // This call is itself one of the length.
  countdown.quietCalls = countdown.length - 1;
  countdown.lastMs = now;
  return now;
}

}  // namespace terminal_clock
}  // namespace platform
