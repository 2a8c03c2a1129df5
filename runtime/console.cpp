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

// All zero until resetConsole, which every program run calls first. A
// constant start image here would put 4 KB of data into the static viewer
// programs, which must fit in 39999 bytes.
ConsoleState state;

void changed() { platform::display::update(state.image, false); }

void blankRows(int fromRow, int toRow) {
  for (int row = fromRow; row <= toRow; ++row) {
    platform::Cell* cells = state.image.cells[row - 1];
    for (int column = 0; column < platform::kScreenColumns; ++column) {
      cells[column] = platform::Cell{' ', state.attribute};
    }
  }
}

}  // namespace console_detail

using console_detail::state;

namespace {

using console_detail::attributeOf;

void requireRange(int value, int low, int high) {
  if (value != kKeep && (value < low || value > high)) raiseFailure(kArgumentOutOfRange);
}

}  // namespace

void setTextMode() {
  // The screen is always 80 x 25 colour text; choosing the mode only makes
  // sure the display shows what the screen holds.
  console_detail::changed();
}

void clearScreen() {
  console_detail::blankRows(1, platform::kScreenRows);
  state.image.cursorRow = 1;
  state.image.cursorColumn = 1;
  console_detail::changed();
}

void setColour(int foreground, int background) {
  requireRange(foreground, 0, 31);
  requireRange(background, 0, 7);
  if (foreground != kKeep) state.foreground = foreground;
  if (background != kKeep) state.background = background;
  state.attribute = attributeOf(state.foreground, state.background);
}

void setCursor(int row, int column, int shown) {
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

const platform::ScreenImage& screen() { return state.image; }
int cursorRow() { return state.image.cursorRow; }
int cursorColumn() { return state.image.cursorColumn; }
int foregroundColour() { return state.foreground; }
int backgroundColour() { return state.background; }

Text screenRow(int row) {
  if (row < 1 || row > platform::kScreenRows) raiseFailure(kArgumentOutOfRange);
  const platform::Cell* cells = state.image.cells[row - 1];
  for (int column = 0; column < platform::kScreenColumns; ++column) {
    state.rowBytes[column] = cells[column].glyph;
  }
  return Text{state.rowBytes, platform::kScreenColumns};
}

// Program start: a blank light-grey-on-black screen, cursor home and shown.
// Filled by a loop rather than copied from a constant image, for size.
void resetConsole() {
  state = console_detail::ConsoleState{};
  state.foreground = console_detail::kLightGrey;
  state.background = 0;
  state.attribute = attributeOf(console_detail::kLightGrey, 0);
  console_detail::blankRows(1, platform::kScreenRows);
  state.image.cursorRow = 1;
  state.image.cursorColumn = 1;
  state.image.cursorShown = true;
}

}  // namespace rt
