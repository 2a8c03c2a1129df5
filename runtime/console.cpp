// The text console's screen: colours, cursor, clearing and what tests and
// the display read back. Writing lives in console_write.cpp, keys in
// console_keys.cpp.
#include "runtime/console.h"

#include "runtime/console_state.h"
#include "runtime/failure.h"

namespace rt {
namespace console_detail {
namespace {

constexpr int kLightGrey = 7;

// Foreground 16-31 is 0-15 blinking: the PC attribute keeps blinking in bit 7.
constexpr uint8_t attributeOf(int foreground, int background) {
  int blink = foreground >= 16 ? 0x80 : 0;
  return static_cast<uint8_t>((foreground & 15) | (background << 4) | blink);
}

}  // namespace

ConsoleState state;

void blankRows(int fromRow, int toRow) {
  for (int row = fromRow; row <= toRow; ++row) {
    platform::Cell* cells = state.image.cells[row - 1];
    for (int column = 0; column < platform::kScreenColumns; ++column) {
      cells[column] = platform::Cell{' ', state.attribute};
    }
  }
}

}  // namespace console_detail

using console_detail::ensureStarted;
using console_detail::state;

namespace {

void requireRange(int value, int low, int high) {
  if (value != kKeep && (value < low || value > high)) raiseFailure(kArgumentOutOfRange);
}

}  // namespace

void setTextMode() {
  // The screen is always 80 x 25 colour text; choosing the mode only makes
  // sure the display shows what the screen holds.
  ensureStarted();
  console_detail::changed();
}

void clearScreen() {
  ensureStarted();
  console_detail::blankRows(1, platform::kScreenRows);
  state.image.cursorRow = 1;
  state.image.cursorColumn = 1;
  console_detail::changed();
}

void setColour(int foreground, int background) {
  ensureStarted();
  // The scan sets the same colours for every line.
  if (foreground == state.foreground && background == state.background) return;
  requireRange(foreground, 0, 31);
  requireRange(background, 0, 7);
  if (foreground != kKeep) state.foreground = foreground;
  if (background != kKeep) state.background = background;
  state.attribute = console_detail::attributeOf(state.foreground, state.background);
}

void setCursor(int row, int column, int shown) {
  ensureStarted();
  // Every argument is checked before anything changes, so a refused call
  // leaves the cursor where it was.
  requireRange(row, 1, platform::kScreenRows);
  requireRange(column, 1, platform::kScreenColumns);
  requireRange(shown, 0, 1);
  if (row != kKeep) state.image.cursorRow = row;
  if (column != kKeep) state.image.cursorColumn = column;
  if (shown != kKeep) state.image.cursorShown = shown == 1;
  console_detail::changed();
}

const platform::ScreenImage& screen() {
  ensureStarted();
  return state.image;
}

int cursorRow() { return screen().cursorRow; }
int cursorColumn() { return screen().cursorColumn; }

int foregroundColour() {
  ensureStarted();
  return state.foreground;
}

int backgroundColour() {
  ensureStarted();
  return state.background;
}

Text screenRow(int row) {
  if (row < 1 || row > platform::kScreenRows) raiseFailure(kArgumentOutOfRange);
  const platform::Cell* cells = screen().cells[row - 1];
  for (int column = 0; column < platform::kScreenColumns; ++column) {
    state.rowBytes[column] = cells[column].glyph;
  }
  return Text{state.rowBytes, platform::kScreenColumns};
}

// Program start: a blank light-grey-on-black screen, cursor home and shown,
// no scan code held back.
void resetConsole() {
  state = console_detail::ConsoleState{};
  state.started = true;
  state.foreground = console_detail::kLightGrey;
  state.background = 0;
  state.attribute = console_detail::attributeOf(console_detail::kLightGrey, 0);
  console_detail::blankRows(1, platform::kScreenRows);
  state.image.cursorRow = 1;
  state.image.cursorColumn = 1;
  state.image.cursorShown = true;
}

}  // namespace rt
