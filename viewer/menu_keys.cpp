#include "viewer/menu_keys.h"

#include "viewer/keys.h"

namespace viewer {

// Each rule compares with the values it has just changed, in the order
// written; together they keep the cursor's row inside the box.
bool applyMenuKey(int key, MenuPosition& p, int count) {
  switch (key) {
    case kDown:
      ++p.cursor;
      if (p.cursor == p.windowTop + kWindowRows + 1) ++p.windowTop;
      if (p.cursor > count) {
        p.cursor = count;
        --p.windowTop;
      }
      return true;
    case kUp:
      --p.cursor;
      if (p.cursor == p.windowTop) --p.windowTop;
      if (p.cursor < 1) {
        p.cursor = 1;
        ++p.windowTop;
      }
      return true;
    case kEnd:
      p.cursor = count;
      p.windowTop = count - kWindowRows;
      return true;
    case kHome:
      p.cursor = 1;
      p.windowTop = 0;
      return true;
    case kPageDown:
      p.windowTop += kWindowRows;
      p.cursor = p.windowTop + 1;
      if (p.windowTop + kWindowRows > count) {
        p.windowTop = count - kWindowRows;
        p.cursor = count - (kWindowRows - 1);
      }
      if (p.cursor > count) {
        p.cursor = count;
        --p.windowTop;
      }
      return true;
    case kPageUp:
      p.windowTop -= kWindowRows;
      p.cursor = p.windowTop + 1;
      // The new top itself is tested against 15: a window that would start
      // within the first page shows the first page.
      if (p.windowTop - kWindowRows < 0) {
        p.windowTop = 0;
        p.cursor = 1;
      }
      return true;
    default:
      return false;
  }
}

void settleWindowTop(MenuPosition& p) {
  if (p.windowTop < 0) p.windowTop = 0;
}

void settleCursor(MenuPosition& p, int count) {
  if (p.cursor < 1) p.cursor = 1;
  if (p.cursor > count) p.cursor = count;
}

}  // namespace viewer
