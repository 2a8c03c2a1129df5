#include "converter/converter_main.h"

#include "converter/area_scan.h"
#include "converter/assembly.h"
#include "converter/command_line.h"
#include "converter/command_tail.h"
#include "converter/control_file.h"
#include "converter/exit_status.h"
#include "converter/places.h"
#include "converter/run_config.h"
#include "converter/screen_texts.h"
#include "converter/startup_failure.h"
#include "converter/state.h"
#include "runtime/console.h"
#include "runtime/failure.h"
#include "runtime/files.h"
#include "runtime/program.h"

namespace converter {

void startRun(const RunConfig& config) {
  state.run = config;
  rt::setFailureHandler(startupFailureHandler);
}

void checkListOpens() {
  // A missing list is told as such, not as the missing control file beside it.
  state.outcome.step = Step::List;
  openList(kListFile);
  rt::closeFile(kListFile);
}

void runPhases(const RunConfig& config) {
  startRun(config);
  if (config.listFirst) checkListOpens();
  readControlFile();
  scanAreas();
  if (config.way == OutputWay::ScanOnly) {
    checkIndexFits();
    rt::endProgram(kStatusWritten);
  }
  assembleOutput();
}

void converterMain() {
  rt::setFailureHandler(startupFailureHandler);
  takeCommandText(commandTail());
  rt::clearScreen();
  rt::setColour(colour::kLightGrey, colour::kBlack);
  splitCommandText();
  if (!argumentsRight()) showUsageScreen();
  chooseViewerFile();
  runPhases(screenRun(state.command.listName, state.command.viewerFileName));
}

}  // namespace converter
