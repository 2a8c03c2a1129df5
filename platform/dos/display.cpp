// The console's screen in the video memory of text mode 3 (80 x 25, 16
// colours, bit 7 of the attribute blinking). A screen cell is laid out as
// in video memory, character then attribute, so an update copies the image
// as it is; the cursor goes through the video BIOS.
#include "platform/display.h"
#include "platform/dos/dos_calls.h"
#include "platform/test_seams.h"

namespace platform {
namespace display {

namespace {

constexpr uint16_t kVideoSegment = 0xB800;
constexpr uint16_t kCursorShown = 0x0607;  // scan lines 6 to 7
constexpr uint16_t kCursorHidden = 0x2000;

struct DisplayState {
  bool open;
  bool bellRung;    // since the last update
  int cursorShape;  // -1: not set yet
};
DisplayState gState = {false, false, -1};

static_assert(sizeof(Cell) == 2, "a cell is laid out as in video memory");

// The BIOS's own current mode and rows (0040:0084 holds rows - 1 on EGA
// and later; older adapters leave 0 there).
bool inTextMode3() {
  uint16_t ax = 0x0F00, bx = 0, cx = 0, dx = 0;
  asm volatile("pushw %%bp; int $0x10; popw %%bp" : "+a"(ax), "+b"(bx), "+c"(cx), "+d"(dx) : : "si", "di");
  const uint8_t rowsLess1 = static_cast<uint8_t>(dos::readFar32(0x40, 0x84));
  return (ax & 0x7F) == 3 && (rowsLess1 == 24 || rowsLess1 == 0);
}

void setCursorShape(bool shown) {
  const int shape = shown ? kCursorShown : kCursorHidden;
  if (shape == gState.cursorShape) return;
  gState.cursorShape = shape;
  dos::video(0x0100, 0, static_cast<uint16_t>(shape));
}

void placeCursor(int row, int column) {
  if (column > kScreenColumns) column = kScreenColumns;  // waiting after column 80
  dos::video(0x0200, 0, 0, static_cast<uint16_t>(((row - 1) << 8) | (column - 1)));
}

void draw(const ScreenImage& image) {
  dos::copyToFar(kVideoSegment, 0, image.cells, sizeof image.cells);
  placeCursor(image.cursorRow, image.cursorColumn);
  setCursorShape(image.cursorShown);
}

bool rowHasText(const ScreenImage& image, int row) {
  for (const Cell& cell : image.cells[row]) {
    if (cell.glyph != ' ' && cell.glyph != 0) return true;
  }
  return false;
}

}  // namespace

void open() {
  if (!inTextMode3()) dos::video(0x0003);
  dos::video(0x1003, 0x0001);  // bit 7: blinking, not bright background
  gState = DisplayState{true, false, -1};
}

void openAs(Side, OutputSink) { open(); }

Side side() { return Side::Terminal; }

void update(const ScreenImage& image, bool) {
  if (!gState.open) return;
  draw(image);
  gState.bellRung = false;
}

void bell() {
  if (!gState.open || gState.bellRung) return;
  gState.bellRung = true;
  dos::video(0x0E07);  // the BIOS's teletype sounds code 7 without drawing it
}

void close(const ScreenImage& image) {
  if (!gState.open) return;
  gState.open = false;
  draw(image);
  // The cursor waits on the line below the last row with text, shown, so
  // DOS's prompt follows; after row 25 the BIOS scrolls the screen up.
  int last = kScreenRows;
  while (last > 0 && !rowHasText(image, last - 1)) --last;
  if (last < kScreenRows) {
    placeCursor(last + 1, 1);
  } else {
    placeCursor(kScreenRows, kScreenColumns);
    dos::video(0x0E0D);
    dos::video(0x0E0A);
  }
  gState.cursorShape = -1;
  setCursorShape(true);
}

}  // namespace display
}  // namespace platform
