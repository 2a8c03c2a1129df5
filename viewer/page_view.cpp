#include "viewer/page_view.h"

#include "layout/layout.h"
#include "runtime/console.h"
#include "viewer/area_text.h"
#include "viewer/help_screens.h"
#include "viewer/keys.h"
#include "viewer/messages.h"
#include "viewer/screen_text.h"
#include "viewer/viewer_state.h"

namespace viewer {

ViewState gView;

namespace {

constexpr int kWaitingRow = 24;
constexpr int kWaitingColumn = 27;

void blankSlots(int from, int to) {
  for (int number = from; number <= to; ++number) blankSlot(number);
}

// Loads the area. When the recorded position finds nothing (a long banner
// before the first heading can put the starting point past early areas),
// the search is made once more from the start of the list. Slots past the
// area's last line are left blank, except that a fruitless search shows
// the last line it skipped in slot 1.
int loadArea(int area, int32_t position) {
  const rt::Text name = areaName(area);
  LoadResult result = loadAreaLines(position, name, gAreas.nameLine);
  if (result.count == 0) {
    blankSlots(1, result.highestSlot);
    result = loadAreaLines(static_cast<int32_t>(layout::kRetryPosition), name, gAreas.nameLine);
  }
  const int firstStale = result.count == 0 ? 2 : result.count + 1;
  blankSlots(firstStale, result.highestSlot);
  gView.previousCount = result.count == 0 ? (result.highestSlot > 0 ? 1 : 0) : result.count;
  return result.count;
}

void drawPage() {
  for (int row = 1; row <= kPageRows; ++row) {
    rt::setColour(kLightGrey, kBlack);
    rt::setCursor(row, 1, kHidden);
    rt::writeText(slotText(gView.pageTop + row));
  }
  gView.shownPageTop = gView.pageTop;
}

}  // namespace

void showWaitingMessage() {
  rt::setColour(kBrightWhite, kBlack);
  writeAt(kWaitingRow, kWaitingColumn, kMessages.searching.text());
  rt::setColour(kBlinkingWhite);
  rt::writeText(rt::lit("..."));
  // The search writes nothing to the screen, so the display would hold the
  // message back until the page replaces it: send it now.
  rt::showScreenNow();
}

int largestPageTop(int count) { return count > kPageRows ? count - kPageRows : 0; }

int movedPageTop(int key, int pageTop, int count) {
  const int largest = largestPageTop(count);
  int top = pageTop;
  switch (key) {
    case kDown: top = pageTop + 1; break;
    case kUp: top = pageTop - 1; break;
    case kPageDown: top = pageTop + kPageRows; break;
    case kPageUp: top = pageTop - kPageRows; break;
    case kHome: top = 0; break;
    case kEnd: top = largest; break;
    default: break;
  }
  if (top > largest) top = largest;
  if (top < 0) top = 0;
  return top;
}

void viewArea(int area, int32_t position) {
  showWaitingMessage();
  blankSlots(1, gView.previousCount);
  gView.count = loadArea(area, position);

  rt::clearScreen();
  writeStatusLine(kMessages.viewStatus.text());
  gView.pageTop = 0;
  drawPage();
  gView.redrawRequested = false;

  for (;;) {
    if (gView.pageTop != gView.shownPageTop || gView.redrawRequested) {
      gView.redrawRequested = false;
      drawPage();
    }
    writeStatusLine(kMessages.viewStatus.text());
    rt::setCursor(1, 1, kHidden);

    const int key = readKeyOrLeave(KeyWait::PageView);
    if (key == kEsc) return;
    if (key == kF1) {
      showViewHelp();
      gView.redrawRequested = true;
    } else {
      gView.pageTop = movedPageTop(key, gView.pageTop, gView.count);
    }
  }
}

void resetViewState() { gView = ViewState{0, 0, 0, 0, false}; }

}  // namespace viewer
