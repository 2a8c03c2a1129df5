#include "converter/output_failure.h"

#include "converter/exit_status.h"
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
  if (state.assembly.outputCreated) {
    // Straight to the file system: a runtime deletion could raise a failure,
    // and this runs inside a failure handler.
    rt::discardFiles(layout::kOutputScratchName);
    state.assembly.outputCreated = false;
  }
  rt::keepFileOnSignal(layout::kOutputScratchName);
}

void outputFailureHandler(int code) {
  if (code == rt::kFileNotFound) {
    writeFileMessage(state.command.viewerFileName, rt::lit(" was not found !"));
  }
  discardUnfinishedOutput();
  rt::waitKey();
  rt::endProgram(kStatusFailed);
}

}  // namespace converter
