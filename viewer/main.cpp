// The viewer stub at the front of every ALLFILES.EXE.
#include "runtime/program.h"
#include "viewer/viewer.h"

int main() { return rt::runProgram(viewer::viewerMain, viewer::resetViewerState); }
