// The console's screen in the video memory of text mode 3 (80 x 25, 16
// colours, bit 7 of the attribute blinking). A screen cell is laid out as
// in video memory, character then attribute.
//
// Video memory sits behind the ISA bus on the machines this runs on, where
// every byte written costs about a microsecond, and the BIOS cursor calls
// cost more; a full copy per console change would make a menu key take a
// tenth of a second and show half-drawn screens. So video memory is written
// only when the program waits for a key, and during long work at most every
// few BIOS ticks; and only the cells that differ from a kept copy of what it
// holds. The cursor is placed only when it is shown and has moved, its shape
// set only when it changes.
#include "platform/display.h"
#include "platform/dos/dos_calls.h"
#include "platform/test_seams.h"

#ifdef LST_DOS_COUNT_VIDEO
#include "platform/dos/video_count.h"
uint32_t lstDosVideoBytes;
uint32_t lstDosCursorCalls;
#endif

namespace platform {
namespace display {

namespace {

constexpr uint16_t kVideoSegment = 0xB800;
constexpr uint16_t kCursorShown = 0x0607;  // scan lines 6 to 7
constexpr uint16_t kCursorHidden = 0x2000;
constexpr int kCells = kScreenRows * kScreenColumns;
// Between two updates that are not key waits: 5 ticks of 1/18.2 s, so a
// few screens a second during long work.
constexpr uint16_t kTicksBetweenUpdates = 5;

struct DisplayState {
  bool open;
  bool bellRung;      // since the last update
  bool shownKnown;    // `shown` holds what video memory holds
  int cursorShape;    // -1: not set yet
  int cursorPlace;    // (row << 8) | column as last placed; -1: not known
  uint16_t lastTick;  // of the last update written (low 16 bits)
};
DisplayState gState = {false, false, false, -1, -1, 0};

// What video memory holds, cell for cell, once shownKnown.
Cell gShown[kCells];

static_assert(sizeof(Cell) == 2, "a cell is laid out as in video memory");

uint16_t biosTicks() { return static_cast<uint16_t>(dos::readFar32(0x40, 0x6C)); }

// The BIOS's own current mode and rows (0040:0084 holds rows - 1 on EGA
// and later; older adapters leave 0 there).
bool inTextMode3() {
  uint16_t ax = 0x0F00, bx = 0, cx = 0, dx = 0;
  asm volatile("pushw %%bp; int $0x10; popw %%bp" : "+a"(ax), "+b"(bx), "+c"(cx), "+d"(dx) : : "si", "di");
  const uint8_t rowsLess1 = static_cast<uint8_t>(dos::readFar32(0x40, 0x84));
  return (ax & 0x7F) == 3 && (rowsLess1 == 24 || rowsLess1 == 0);
}

void videoCall(uint16_t ax, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0) {
#ifdef LST_DOS_COUNT_VIDEO
  ++lstDosCursorCalls;
#endif
  dos::video(ax, bx, cx, dx);
}

void setCursorShape(bool shown) {
  const int shape = shown ? kCursorShown : kCursorHidden;
  if (shape == gState.cursorShape) return;
  gState.cursorShape = shape;
  videoCall(0x0100, 0, static_cast<uint16_t>(shape));
}

void placeCursor(int row, int column) {
  if (column > kScreenColumns) column = kScreenColumns;  // waiting after column 80
  const int place = ((row - 1) << 8) | (column - 1);
  if (place == gState.cursorPlace) return;
  gState.cursorPlace = place;
  videoCall(0x0200, 0, 0, static_cast<uint16_t>(place));
}

// Whether cell i of the image differs from what video memory holds.
bool changed(const Cell* wanted, uint16_t i) {
  return !gState.shownKnown || wanted[i].glyph != gShown[i].glyph || wanted[i].attribute != gShown[i].attribute;
}

// Copies each run of cells that differ from the kept copy (every cell when
// the copy is not known) into video memory and into the copy. (16-bit
// counts: an int costs a prefix byte an operation in this code.)
void writeChangedCells(const ScreenImage& image) {
  const Cell* wanted = &image.cells[0][0];
  uint16_t at = 0;
  while (at < kCells) {
    if (!changed(wanted, at)) {
      ++at;
      continue;
    }
    uint16_t end = at;
    do {
      gShown[end] = wanted[end];
      ++end;
    } while (end < kCells && changed(wanted, end));
    const uint16_t bytes = static_cast<uint16_t>((end - at) * sizeof(Cell));
    dos::copyToFar(kVideoSegment, static_cast<uint16_t>(at * sizeof(Cell)), wanted + at, bytes);
#ifdef LST_DOS_COUNT_VIDEO
    lstDosVideoBytes += bytes;
#endif
    at = end;
  }
  gState.shownKnown = true;
}

void draw(const ScreenImage& image) {
  writeChangedCells(image);
  // Where a hidden cursor stands is not seen: it is placed when shown.
  if (image.cursorShown) placeCursor(image.cursorRow, image.cursorColumn);
  setCursorShape(image.cursorShown);
  gState.lastTick = biosTicks();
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
  // Whatever was on the screen before is not known: the first update
  // writes every cell and places the cursor.
  gState = DisplayState{true, false, false, -1, -1, biosTicks()};
}

void openAs(Side, OutputSink) { open(); }

Side side() { return Side::Terminal; }

void update(const ScreenImage& image, bool now) {
  if (!gState.open) return;
  if (!now) {
    // Counted in 16 bits, where the counter's wrap at midnight is time
    // passed like any other.
    if (static_cast<uint16_t>(biosTicks() - gState.lastTick) < kTicksBetweenUpdates) return;
  }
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
