#include "converter/output_failure.h"

#include "converter/exit_status.h"
#include "converter/places.h"
#include "converter/reason.h"
#include "converter/screen_texts.h"
#include "converter/state.h"
#include "layout/layout.h"
#include "runtime/console.h"
#include "runtime/failure.h"
#include "runtime/files.h"
#include "runtime/program.h"

namespace converter {

void discardUnfinishedOutput() {
  rt::closeAllFiles();
  discardOutputScratch();
}

void outputFailureHandler(int code) {
  noteFailure(code);
  const bool screens = run().screens;
  if (code == rt::kFileNotFound && screens) {
    writeFileMessage(state.command.viewerFileName, rt::lit(" was not found !"));
  }
  discardUnfinishedOutput();
  if (screens) rt::waitKey();
  rt::endProgram(kStatusFailed);
}

}  // namespace converter
