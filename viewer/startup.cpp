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

// Every board's list is called ALLFILES.EXE, so callers rename what they
// download (BOARD2.EXE, ALLFILES(1).EXE) and keep it in folders: the
// program reads the file it was started from. Only a bare viewer file, which
// holds nothing beyond the first region, or a program file that cannot be
// opened, leaves it to ALLFILES.EXE in the current directory.
void openOwnFile() {
  if (rt::openProgramFile(kOwnFile)) {
    if (rt::fileLength(kOwnFile) > layout::kViewerRegionBytes) return;
    rt::closeAllFiles();
  }
  rt::openFile(kOwnFile, rt::lit(layout::kOutputName), rt::FileMode::SequentialRead);
}

void waitForEnter() {
  while (readKeyOrLeave(KeyWait::StartPrompt) != kEnter) {
  }
}

}  // namespace

void viewerMain() {
  rt::setFailureHandler(handleFailure);
  // The tables are module-level and have their full sizes from the start;
  // only the line buffer may live in memory that must first be had.
  createLineBuffer();

  rt::closeAllFiles();
  openOwnFile();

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
