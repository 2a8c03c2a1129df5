// The console's screen in a Windows console: the 80 x 25 cells drawn at the
// window's top-left with WriteConsoleOutputW, each code page 437 byte as its
// Unicode character, the attribute as the console's own (its colour bits are
// laid out as a PC's). The console cannot blink: bit 7 is dropped, so a
// blinking cell shows steady on its dark background. The rest of the window
// is cleared.
#include "platform/display.h"
#include "platform/shared/cp437.h"
#include "platform/test_seams.h"
#include "platform/windows/console.h"

namespace platform {
namespace display {

namespace {

using namespace win32;

constexpr Dword kHoldBackMilliseconds = 40;  // at most 25 drawings a second during long work
constexpr Dword kCursorPercent = 25;          // a PC's cursor: the cell's two lowest scan lines
constexpr Word kClearAttribute = 0x07;

struct DisplayState {
  bool open;
  bool bellRung;  // since the last drawing
  bool drawn;     // at least once: lastDrawn holds
  Dword lastDrawn;
  const ScreenImage* heldBack;
  SmallRect clearedWindow;  // the window whose cells outside the screen were cleared
  CharInfo cells[kScreenRows][kScreenColumns];
};
DisplayState gState;

bool sameRect(const SmallRect& a, const SmallRect& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

void fill(Coord at, Dword count) {
  Dword written = 0;
  FillConsoleOutputCharacterW(console::output(), u' ', count, at, &written);
  FillConsoleOutputAttribute(console::output(), kClearAttribute, count, at, &written);
}

// The window's cells right of and below the 80 x 25, once for each window.
void clearOutside(const SmallRect& window) {
  if (sameRect(window, gState.clearedWindow)) return;
  gState.clearedWindow = window;
  const int16_t right = static_cast<int16_t>(window.left + kScreenColumns);
  if (window.right >= right) {
    for (int row = 0; row < kScreenRows; ++row) {
      fill(Coord{right, static_cast<int16_t>(window.top + row)}, static_cast<Dword>(window.right - right + 1));
    }
  }
  const int width = window.right - window.left + 1;
  for (int16_t row = static_cast<int16_t>(window.top + kScreenRows); row <= window.bottom; ++row) {
    fill(Coord{window.left, row}, static_cast<Dword>(width));
  }
}

bool windowOrigin(SmallRect* window) {
  ScreenBufferInfo info;
  if (!GetConsoleScreenBufferInfo(console::output(), &info)) return false;
  *window = info.window;
  return true;
}

void placeCursor(const SmallRect& window, int row, int column) {
  if (column > kScreenColumns) column = kScreenColumns;  // waiting after column 80
  SetConsoleCursorPosition(console::output(),
                           Coord{static_cast<int16_t>(window.left + column - 1), static_cast<int16_t>(window.top + row - 1)});
}

void showCursor(bool shown) {
  const CursorInfo cursor{kCursorPercent, shown ? 1 : 0};
  SetConsoleCursorInfo(console::output(), &cursor);
}

void draw(const ScreenImage& image) {
  gState.heldBack = nullptr;
  gState.drawn = true;
  gState.lastDrawn = GetTickCount();
  gState.bellRung = false;
  SmallRect window;
  if (!windowOrigin(&window)) return;
  for (int row = 0; row < kScreenRows; ++row) {
    for (int column = 0; column < kScreenColumns; ++column) {
      const Cell& cell = image.cells[row][column];
      gState.cells[row][column] = CharInfo{static_cast<WideChar>(cp437::kUnicode[cell.glyph]),
                                           static_cast<Word>(cell.attribute & 0x7F)};
    }
  }
  SmallRect region{window.left, window.top, static_cast<int16_t>(window.left + kScreenColumns - 1),
                   static_cast<int16_t>(window.top + kScreenRows - 1)};
  WriteConsoleOutputW(console::output(), &gState.cells[0][0], Coord{kScreenColumns, kScreenRows}, Coord{0, 0},
                      &region);
  clearOutside(window);
  placeCursor(window, image.cursorRow, image.cursorColumn);
  showCursor(image.cursorShown);
}

bool rowHasText(const ScreenImage& image, int row) {
  for (const Cell& cell : image.cells[row]) {
    if (!cp437::isBlank(cell.glyph)) return true;
  }
  return false;
}

}  // namespace

void open() {
  console::takeScreen();
  gState.open = true;
  gState.bellRung = false;
  gState.drawn = false;
  gState.heldBack = nullptr;
  gState.clearedWindow = SmallRect{-1, -1, -1, -1};
}

// The console is all a Windows viewer has: any side asked for opens it,
// and the sink is never called.
void openAs(Side, OutputSink) { open(); }

Side side() { return Side::Terminal; }

void update(const ScreenImage& image, bool now) {
  if (!gState.open) return;
  if (now || !gState.drawn || GetTickCount() - gState.lastDrawn >= kHoldBackMilliseconds) {
    draw(image);
  } else {
    gState.heldBack = &image;
  }
}

void bell() {
  if (!gState.open || gState.bellRung) return;
  gState.bellRung = true;
  Dword written = 0;
  WriteConsoleW(console::output(), u"\a", 1, &written, nullptr);
}

void close(const ScreenImage& image) {
  if (!gState.open) return;
  gState.open = false;
  draw(image);
  // The cursor waits on the line below the last row with text, so the
  // prompt follows; after row 25 the console scrolls up by one line.
  SmallRect window;
  if (windowOrigin(&window)) {
    int last = kScreenRows;
    while (last > 0 && !rowHasText(image, last - 1)) --last;
    if (last < kScreenRows) {
      placeCursor(window, last + 1, 1);
    } else {
      placeCursor(window, kScreenRows, 1);
      Dword written = 0;
      WriteConsoleW(console::output(), u"\n", 1, &written, nullptr);
    }
  }
  console::restore();
}

}  // namespace display

namespace console {

void drawHeldBack() {
  if (display::gState.open && display::gState.heldBack != nullptr) display::draw(*display::gState.heldBack);
}

}  // namespace console
}  // namespace platform
