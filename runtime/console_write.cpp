// Writing texts on the console: characters go to the cursor, a few codes act
// as controls, and line ends scroll rows 1-24 (row 25 never scrolls).
//
// Cursor moves by codes 28-31 stay on the screen: they stop at its edges and
// never wrap or scroll. A cursor waiting after column 80 moves as if it stood
// in column 80.
#include <cstring>

#include "platform/display.h"
#include "runtime/console.h"
#include "runtime/console_state.h"

namespace rt {
namespace console_detail {

namespace {

constexpr int kLastScrollRow = 24;

void scrollUp() {
  auto& cells = state.image.cells;
  memmove(&cells[0], &cells[1], sizeof(cells[0]) * (kLastScrollRow - 1));
  blankRows(kLastScrollRow, kLastScrollRow);
}

}  // namespace

void lineEnd() {
  platform::ScreenImage& image = state.image;
  if (image.cursorRow >= kLastScrollRow) {
    scrollUp();
    image.cursorRow = kLastScrollRow;
  } else {
    ++image.cursorRow;
  }
  image.cursorColumn = 1;
}

}  // namespace console_detail

using console_detail::state;

namespace {

constexpr int kColumns = platform::kScreenColumns;
constexpr int kPendingColumn = kColumns + 1;
constexpr int kTabWidth = 8;
constexpr int kLastScrollRow = 24;

void putGlyph(uint8_t glyph) {
  platform::ScreenImage& image = state.image;
  if (image.cursorColumn == kPendingColumn) console_detail::lineEnd();
  image.cells[image.cursorRow - 1][image.cursorColumn - 1] =
      platform::Cell{glyph, state.attribute};
  ++image.cursorColumn;
}

// Blanks up to the next column 8k + 1; at least one blank is written.
void tab() {
  do {
    putGlyph(' ');
  } while ((state.image.cursorColumn - 1) % kTabWidth != 0);
}

void moveCursor(int rowStep, int columnStep) {
  platform::ScreenImage& image = state.image;
  int row = image.cursorRow + rowStep;
  int column = (image.cursorColumn > kColumns ? kColumns : image.cursorColumn) + columnStep;
  if (row < 1) row = 1;
  if (row > platform::kScreenRows) row = platform::kScreenRows;
  if (column < 1) column = 1;
  if (column > kColumns) column = kColumns;
  image.cursorRow = row;
  image.cursorColumn = column;
}

void putCode(uint8_t code) {
  switch (code) {
    case 7:
      platform::display::bell();
      break;
    case 9:
      tab();
      break;
    case 10:
    case 13:
      console_detail::lineEnd();
      break;
    case 11:
      state.image.cursorRow = 1;
      state.image.cursorColumn = 1;
      break;
    case 12:
      console_detail::blankRows(1, kLastScrollRow);
      state.image.cursorRow = 1;
      state.image.cursorColumn = 1;
      break;
    case 28:
      moveCursor(0, 1);
      break;
    case 29:
      moveCursor(0, -1);
      break;
    case 30:
      moveCursor(-1, 0);
      break;
    case 31:
      moveCursor(1, 0);
      break;
    default:
      putGlyph(code);
      break;
  }
}

void putCodes(Text t, bool lineEnd) {
  console_detail::ensureStarted();
  for (int32_t i = 0; i < t.length; ++i) putCode(t.bytes[i]);
  if (lineEnd) console_detail::lineEnd();
  console_detail::changed();
}

}  // namespace

void writeText(Text t, bool lineEnd) {
  console_detail::ensureStarted();
  int column = state.image.cursorColumn;
  if (column != 1 && t.length > kPendingColumn - column) console_detail::lineEnd();
  putCodes(t, lineEnd);
}

void writeTextUnwrapped(Text t, bool lineEnd) { putCodes(t, lineEnd); }

void writeLineEnd() {
  console_detail::ensureStarted();
  console_detail::lineEnd();
  console_detail::changed();
}

}  // namespace rt
