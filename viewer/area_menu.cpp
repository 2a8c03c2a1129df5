#include "viewer/area_menu.h"

#include "runtime/console.h"
#include "runtime/failure.h"
#include "viewer/failure_handler.h"
#include "viewer/help_screens.h"
#include "viewer/keys.h"
#include "viewer/messages.h"
#include "viewer/page_view.h"
#include "viewer/screen_text.h"
#include "viewer/title_screens.h"
#include "viewer/viewer_state.h"

namespace viewer {

MenuState gMenu;

namespace {

// Box-drawing glyphs of code page 437.
constexpr uint8_t kTopLeft = 0xC9, kTopRight = 0xBB, kBottomLeft = 0xC8, kBottomRight = 0xBC;
constexpr uint8_t kDoubleHorizontal = 0xCD, kDoubleVertical = 0xBA;
constexpr uint8_t kSeparatorLeft = 0xC7, kSeparatorRight = 0xB6, kSingleHorizontal = 0xC4;

constexpr int kTopFrameRow = 4;
constexpr int kTitleRow = 5;
constexpr int kSeparatorRow = 6;

// What the menu does after a key.
enum class Next { FullRedraw, WindowRedraw, KeyStep };

int frameColumn() { return gMenu.nameColumn - 2; }
int frameInside() { return gMenu.nameWidth + 4; }

int areaRow(int area) { return kSeparatorRow - gMenu.position.windowTop + area; }

void writeAreaRow(int area, bool lineEnd) {
  rt::setCursor(areaRow(area), gMenu.nameColumn, kHidden);
  rt::writeText(paddedRow(areaName(area), gMenu.nameWidth), lineEnd);
}

void fullRedraw() {
  rt::setColour(kLightGrey, kBlack);
  showTitleScreen();

  rt::setColour(kLightCyan, kBlue);
  const int column = frameColumn();
  const int inside = frameInside();
  writeAt(kTopFrameRow, column, frameLine(kTopLeft, kDoubleHorizontal, inside, kTopRight), true);
  writeAt(kTitleRow, column, frameLine(kDoubleVertical, ' ', inside, kDoubleVertical));
  writeAt(kSeparatorRow, column, frameLine(kSeparatorLeft, kSingleHorizontal, inside, kSeparatorRight));
  writeAt(kSeparatorRow + 1 + gMenu.windowRows, column,
          frameLine(kBottomLeft, kDoubleHorizontal, inside, kBottomRight));

  rt::setColour(kYellow, kBlue);
  const rt::Text title = kMessages.menuTitle.text();
  writeAt(kTitleRow, 40 - title.length / 2, title, true);

  rt::setColour(kLightCyan, kBlue);
  for (int row = kSeparatorRow + 1; row <= kSeparatorRow + gMenu.windowRows; ++row) {
    writeAt(row, column, frameLine(kDoubleVertical, ' ', inside, kDoubleVertical));
  }
}

void windowRedraw() {
  rt::setColour(kLightGrey, kBlue);
  settleWindowTop(gMenu.position);
  const int top = gMenu.position.windowTop;
  for (int area = top + 1; area <= top + gMenu.windowRows; ++area) writeAreaRow(area, true);
  writeStatusLine(kMessages.menuStatus.text());
}

Next keyStep() {
  settleCursor(gMenu.position, gAreas.areaCount);
  rt::setColour(kBlack, kLightGrey);
  writeAreaRow(gMenu.position.cursor, true);

  const int key = readKeyOrLeave(KeyWait::Menu);
  switch (key) {
    case kF1:
      showMenuHelp();
      return Next::FullRedraw;
    case kEsc:
      rt::raiseFailure(kLeaveRequest);
    case kEnter: {
      const int area = gMenu.position.cursor;
      viewArea(area, recordedPosition(area));
      return Next::FullRedraw;
    }
    default:
      return applyMenuKey(key, gMenu.position, gAreas.areaCount) ? Next::WindowRedraw
                                                                 : Next::KeyStep;
  }
}

}  // namespace

void setUpMenuLayout() {
  int width = kMessages.menuTitle.length;
  for (int area = 1; area <= gAreas.areaCount; ++area) {
    if (areaName(area).length > width) width = areaName(area).length;
  }
  // The names are shown filled with blanks to this width (the area rows
  // add the filling as they are written, so the stored names need no
  // second copy).
  gMenu.nameWidth = width;
  gMenu.windowRows = gAreas.areaCount < kWindowRows ? gAreas.areaCount : kWindowRows;
  gMenu.position.cursor = 1;
  gMenu.nameColumn = 39 - width / 2;
}

void runMenu() {
  Next next = Next::FullRedraw;
  for (;;) {
    if (next == Next::FullRedraw) fullRedraw();
    if (next != Next::KeyStep) windowRedraw();
    next = keyStep();
  }
}

void resetMenuState() { gMenu = MenuState{0, 0, 0, MenuPosition{1, 0}}; }

}  // namespace viewer
