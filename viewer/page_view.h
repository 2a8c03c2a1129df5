// The area page view: an area's lines, 24 to a page.
#pragma once
#include <cstdint>

namespace viewer {

inline constexpr int kPageRows = 24;

struct ViewState {
  int previousCount;  // slots that may still hold the last area's lines
  int count;          // lines of the area being shown
  int pageTop;        // area lines above the page
  int shownPageTop;   // the page top of the page on the screen
  bool redrawRequested;
};

extern ViewState gView;

// Shows area `area` (its number in the area tables), found from `position`,
// until Esc. The menu draws itself again afterwards.
void viewArea(int area, int32_t position);

// The page top that End goes to: count - 24, or 0 for a short area.
int largestPageTop(int count);

// The page top after a movement key (unchanged for any other key).
int movedPageTop(int key, int pageTop, int count);

// Row 24 from column 27: the edition's waiting text and blinking dots,
// over whatever the menu left there.
void showWaitingMessage();

void resetViewState();

}  // namespace viewer
