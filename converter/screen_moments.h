// Moments of a run with screens that every target reaches with the same
// screen: a watcher (a test build's, none in the shipped programs) is
// called at each with the screen as it then stands, before it changes.
#pragma once
#include <cstdint>

namespace converter {

enum class ScreenMoment : uint8_t {
  StepEnds,       // a step's last bar drawn, before the next step's name
  CompletedWait,  // "Completed !" shown, at its key wait
  EscAborted,     // Esc seen during the scan, before the screen is cleared
};

using ScreenMomentWatcher = void (*)(ScreenMoment);

// nullptr: no watcher (the default).
void watchScreenMoments(ScreenMomentWatcher watcher);

void reachScreenMoment(ScreenMoment moment);

}  // namespace converter
