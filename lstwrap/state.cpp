#include "lstwrap/state.h"

#include "converter/state.h"
#include "lstwrap/area_warnings.h"
#include "lstwrap/control_warnings.h"

namespace lstwrap {

CommandState command;

void setArguments(int argc, const char* const* argv) {
  command.argc = argc;
  command.argv = argv;
}

void resetCommandState() {
  converter::resetConverterState();
  command.options = Options{};
  command.listFolder[0] = command.control[0] = command.output[0] = '\0';
  command.viewerFolder[0] = command.viewerFile[0] = command.scratchFolder[0] = '\0';
  command.scratchFile[0] = '\0';
  command.viewerKind = ProgramKind::NoProgram;
  command.viewerLength = 0;
  command.indexBytes = 0;
  resetAreaWarnings();
  resetControlWarnings();
  command.lineReady = false;
  command.progressShown = false;
  command.progressAt = 0;
  command.linesSinceClock = 0;
  command.progress = CommandState::Progress::NotAsked;
}

}  // namespace lstwrap
