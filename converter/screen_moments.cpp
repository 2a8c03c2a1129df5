#include "converter/screen_moments.h"

namespace converter {

namespace {
ScreenMomentWatcher gWatcher = nullptr;
}

void watchScreenMoments(ScreenMomentWatcher watcher) { gWatcher = watcher; }

void reachScreenMoment(ScreenMoment moment) {
  if (gWatcher != nullptr) gWatcher(moment);
}

}  // namespace converter
