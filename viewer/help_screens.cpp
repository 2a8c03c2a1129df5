#include "viewer/help_screens.h"

#include "runtime/console.h"
#include "viewer/keys.h"
#include "viewer/screen_text.h"
#include "viewer/title_screens.h"

namespace viewer {

namespace {

// Box-drawing glyphs of code page 437.
constexpr uint8_t kDoubleTopLeft = 201, kDoubleTopRight = 187;
constexpr uint8_t kDoubleBottomLeft = 200, kDoubleBottomRight = 188;
constexpr uint8_t kDoubleHorizontal = 205, kDoubleVertical = 186;
constexpr uint8_t kSeparatorLeft = 199, kSeparatorRight = 182, kSingleHorizontal = 196;

constexpr int kTopRow = 7;
constexpr int kTitleRow = 8;
constexpr int kSeparatorRow = 9;

}  // namespace

void showKeyHelp(Message title, const Message* keyLines, int count, Message prompt) {
  showTitleScreen();

  int width = title.length;
  for (int i = 0; i < count; ++i) {
    if (keyLines[i].length > width) width = keyLines[i].length;
  }
  const int textColumn = 41 - width / 2;
  const int boxColumn = textColumn - 2;
  const int inside = width + 2;

  rt::setColour(kLightCyan, kBlue);
  writeAt(kTopRow, boxColumn, frameLine(kDoubleTopLeft, kDoubleHorizontal, inside, kDoubleTopRight));
  writeAt(kTitleRow, boxColumn, frameLine(kDoubleVertical, ' ', inside, kDoubleVertical));
  writeAt(kSeparatorRow, boxColumn,
          frameLine(kSeparatorLeft, kSingleHorizontal, inside, kSeparatorRight));
  writeAt(count + 10, boxColumn,
          frameLine(kDoubleBottomLeft, kDoubleHorizontal, inside, kDoubleBottomRight));

  rt::setColour(kYellow, kBlue);
  writeAt(kTitleRow, 40 - title.length / 2, title.text());

  for (int i = 1; i <= count; ++i) {
    rt::setColour(kLightCyan, kBlue);
    writeAt(kSeparatorRow + i, boxColumn, frameLine(kDoubleVertical, ' ', inside, kDoubleVertical));
    rt::setColour(kLightGrey, kBlue);
    writeAt(kSeparatorRow + i, textColumn, keyLines[i - 1].text());
  }

  writeStatusLine(prompt.text());
  waitAnyKey(KeyWait::Help);
}

void showMenuHelp() {
  showKeyHelp(kMessages.helpTitle, kMessages.menuHelp, kMenuHelpLines, kMessages.menuHelpPrompt);
}

void showViewHelp() {
  showKeyHelp(kMessages.helpTitle, kMessages.viewHelp, kViewHelpLines, kMessages.viewHelpPrompt);
}

}  // namespace viewer
