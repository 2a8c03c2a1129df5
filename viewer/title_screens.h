// The screens that open and close a run: the title screen (also the
// background of the menu and the help screens) and the farewell screen.
#pragma once

namespace viewer {

// Clears the screen and draws the picture, the credits, the plate, the
// dedication and the bar; leaves the cursor at row 22, column 53. No wait.
void showTitleScreen();

// Clears the screen, shows the support site and its networks, and waits
// for one key.
void showFarewellScreen();

}  // namespace viewer
