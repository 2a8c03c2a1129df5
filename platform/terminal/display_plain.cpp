// Standard output is not a terminal: nothing is written while the program
// runs; at its end the final screen's text goes out as UTF-8 lines, so a
// script or a log gets what a person would have seen.
#include "platform/shared/cp437.h"
#include "platform/terminal/display_sides.h"

namespace platform {
namespace display_plain {
namespace {

struct PlainState {
  OutputSink sink;
  // Every cell as up to 3 UTF-8 bytes, plus a line end per row.
  uint8_t text[kScreenRows * (kScreenColumns * 3 + 1)];
};
PlainState state;

// Columns up to the last one that is not a blank (0 for an empty row).
int textWidth(const Cell* row) {
  int width = kScreenColumns;
  while (width > 0 && cp437::isBlank(row[width - 1].glyph)) --width;
  return width;
}

}  // namespace

void open(OutputSink sink) { state.sink = sink; }

void close(const ScreenImage& image) {
  int lastRow = kScreenRows;
  while (lastRow > 0 && textWidth(image.cells[lastRow - 1]) == 0) --lastRow;
  int64_t length = 0;
  for (int row = 0; row < lastRow; ++row) {
    const Cell* cells = image.cells[row];
    int width = textWidth(cells);
    for (int column = 0; column < width; ++column) {
      length += cp437::encodeUtf8(cp437::kUnicode[cells[column].glyph], state.text + length);
    }
    state.text[length++] = '\n';
  }
  if (length > 0 && state.sink != nullptr) state.sink(state.text, length);
}

}  // namespace display_plain
}  // namespace platform
