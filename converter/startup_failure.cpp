#include "converter/startup_failure.h"

#include "converter/exit_status.h"
#include "converter/output_failure.h"
#include "converter/places.h"
#include "converter/reason.h"
#include "converter/screen_texts.h"
#include "converter/state.h"
#include "runtime/console.h"
#include "runtime/failure.h"
#include "runtime/program.h"

namespace converter {

void startupFailureHandler(int code) {
  noteFailure(code);
  // A one-pass scan writes into the output, which goes.
  discardUnfinishedOutput();
  if (!run().screens) rt::endProgram(kStatusFailed);
  rt::setColour(colour::kLightGrey, colour::kBlack);
  rt::clearScreen();
  if (code == rt::kFileNotFound) {
    writeFileMessage(state.command.messageFileName, rt::lit(" was not found !"));
  } else if (code == kListTooLarge) {
    writeFileMessage(state.command.listName, rt::lit(" is too large for ALLFILES.EXE !"));
  } else if (code == kListIsScratchFile) {
    writeFileMessage(state.command.listName, rt::lit(" is one of LSTWRAP's scratch files !"));
  }
  rt::waitKey();
  rt::endProgram(kStatusFailed);
}

}  // namespace converter
