#include "converter/converter_main.h"

#include "converter/area_scan.h"
#include "converter/assembly.h"
#include "converter/command_line.h"
#include "converter/command_tail.h"
#include "converter/control_file.h"
#include "converter/screen_texts.h"
#include "converter/startup_failure.h"
#include "runtime/console.h"
#include "runtime/failure.h"

namespace converter {

void converterMain() {
  rt::setFailureHandler(startupFailureHandler);
  takeCommandText(commandTail());
  rt::clearScreen();
  rt::setColour(colour::kLightGrey, colour::kBlack);
  splitCommandText();
  if (!argumentsRight()) showUsageScreen();
  chooseViewerFile();
  readControlFile();
  scanAreas();
  assembleOutput();
}

}  // namespace converter
