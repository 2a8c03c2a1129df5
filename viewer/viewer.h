// The viewer program: its main routine and the reset of its module state,
// handed to rt::runProgram by main() and by the in-process tests.
#pragma once

namespace viewer {

// Start-up: the failure handler, the tables, the own file, the screen, the
// area index, the title screen and its prompt, then the area menu.
void viewerMain();

// Clears every module's state, as at the start of a run.
void resetViewerState();

}  // namespace viewer
