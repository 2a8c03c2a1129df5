// How the area menu's movement keys move its cursor and window. Kept apart
// from the drawing so the rules can be checked on their own.
#pragma once

namespace viewer {

inline constexpr int kWindowRows = 15;  // area rows in the box at most

struct MenuPosition {
  int cursor;     // the highlighted area, 1 .. count once the key step has run
  int windowTop;  // areas scrolled off above the box
};

// Applies a movement key (Down, Up, End, Home, PgDn, PgUp) for `count`
// areas and answers true; any other key changes nothing and answers false.
// The results may lie outside the box for short menus: the window redraw
// raises a negative window top to 0, the key step brings the cursor into
// 1 .. count.
bool applyMenuKey(int key, MenuPosition& position, int count);

// The two corrections named above.
void settleWindowTop(MenuPosition& position);
void settleCursor(MenuPosition& position, int count);

}  // namespace viewer
