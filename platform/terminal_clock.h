// The clock behind the checks that run on every screen change and key poll
// (is an update due? may the input be looked at?). Those run millions of
// times in a long scan, so they read the clock as of its last tick, which
// costs a fraction of a precise reading.
#pragma once
#include <cstdint>

namespace platform {
namespace terminal_clock {

// Monotonic milliseconds on the scale of process::milliseconds(), as of the
// system clock's last tick: at most a tick (a few milliseconds) behind it,
// never ahead of it.
int64_t coarseMilliseconds();

}  // namespace terminal_clock
}  // namespace platform
