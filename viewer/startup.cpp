#include "layout/layout.h"
#include "runtime/console.h"
#include "runtime/failure.h"
#include "runtime/files.h"
#include "viewer/area_index.h"
#include "viewer/area_menu.h"
#include "viewer/failure_handler.h"
#include "viewer/keys.h"
#include "viewer/messages.h"
#include "viewer/page_view.h"
#include "viewer/screen_text.h"
#include "viewer/title_screens.h"
#include "viewer/viewer.h"
#include "viewer/viewer_state.h"

namespace viewer {

namespace {

// An index without a single area leaves the menu nothing to show: the
// failure handler's kind of message, then the error exit.
[[noreturn]] void reportNoAreas() {
  rt::setColour(kLightGrey, kBlack);
  rt::clearScreen();
  rt::writeText(kMessages.noAreas.text(), true);
  errorExit();
}

void waitForEnter() {
  while (readKeyOrLeave(KeyWait::StartPrompt) != kEnter) {
  }
}

}  // namespace

void viewerMain() {
  rt::setFailureHandler(handleFailure);
  // The tables are module-level and have their full sizes from the start.

  rt::closeAllFiles();
  rt::openFile(kOwnFile, rt::lit(layout::kOutputName), rt::FileMode::SequentialRead);

  // The file is opened first, so a missing file is reported on a screen
  // that was not yet switched.
  rt::setTextMode();
  rt::clearScreen();

  rt::seekByte(kOwnFile, layout::kIndexReadByte);
  if (loadAreaIndex() == 0) reportNoAreas();

  setUpMenuLayout();
  showTitleScreen();
  rt::setCursor(kStatusRow, 1);
  writeStatusLine(kMessages.startPrompt.text());
  waitForEnter();

  runMenu();
}

void resetViewerState() {
  resetAreaTables();
  resetMenuState();
  resetViewState();
  resetKeyWaits();
}

}  // namespace viewer
