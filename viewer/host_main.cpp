// The host build of the viewer (viewer_host_en, viewer_host_nl), which the
// tests and the sanitizer build run in place of ALLFILES.EXE. It is far
// longer than a viewer file and carries no area index behind it, so it takes
// no file of its own and reads ALLFILES.EXE in the current directory, as a
// bare viewer file does.
#include "runtime/files.h"
#include "runtime/program.h"
#include "viewer/viewer.h"

int main() {
  rt::setProgramFile(nullptr);
  return rt::runProgram(viewer::viewerMain, viewer::resetViewerState);
}
