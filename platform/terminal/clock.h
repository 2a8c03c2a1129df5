// The clock behind the checks that run on every screen change and key poll
// (is an update due? may the input be looked at?). Those run millions of
// times in a long scan, so they read the clock as of its last tick, which
// costs a fraction of a precise reading, and while calls come faster than
// that clock ticks most of them go without a reading at all.
#pragma once
#include <cstdint>

namespace platform {
namespace terminal_clock {

// Monotonic milliseconds on the scale of process::milliseconds(), as of the
// system clock's last tick: at most a tick (a few milliseconds) behind it,
// never ahead of it.
int64_t coarseMilliseconds();

// Spares the clock on calls that come faster than it ticks. The countdown
// doubles, up to a longest length, while readings show the same
// millisecond, and starts again from one whenever time has moved; so calls
// that come seldom read the clock every time, and after a burst of fast
// calls fewer than the longest length go by before the next reading.
struct ClockCountdown {
  int quietCalls;  // calls left that go without a reading
  int length;      // what quietCalls starts from after the next reading
  int64_t lastMs;  // the last reading
};

// True when this call may go without reading the clock.
inline bool goesWithoutClock(ClockCountdown& countdown) {
  if (countdown.quietCalls <= 0) return false;
  --countdown.quietCalls;
  return true;
}

// Reads the coarse clock for a call that needs it and sets the countdown.
int64_t readClock(ClockCountdown& countdown, int longest);

// The next call reads the clock, and the countdown grows from one again.
inline void restart(ClockCountdown& countdown) {
  countdown.quietCalls = 0;
  countdown.length = 0;
}

}  // namespace terminal_clock
}  // namespace platform
