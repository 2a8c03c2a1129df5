// The area menu: the area names in a framed box over the title screen.
#pragma once

#include "viewer/menu_keys.h"

namespace viewer {

struct MenuState {
  int nameWidth;   // every name is shown filled with blanks to this width
  int nameColumn;  // where an area row starts
  int windowRows;  // area rows in the box
  MenuPosition position;
};

extern MenuState gMenu;

// After the index is loaded: the name width, box size and column; the
// cursor on area 1.
void setUpMenuLayout();

// Runs the menu. It never returns: Esc raises the leave request, and a
// failure ends it like any other.
[[noreturn]] void runMenu();

void resetMenuState();

}  // namespace viewer
