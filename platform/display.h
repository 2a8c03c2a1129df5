// The one door between the text console and whatever shows its screen.
//
// The console keeps a virtual 80 x 25 screen of cells and hands the whole
// image to this layer; the layer decides what reaches the outside world.
// Every side gives all of it. On Linux two displays exist, chosen once from
// standard output:
//   - plain (not a terminal): nothing is written until the program ends,
//     then the final screen's text as UTF-8 lines;
//   - terminal: the changed cells are drawn with escape sequences.
// On DOS the cells go straight to video memory. (Choosing a display by
// hand, for tests, is in platform/test_seams.h.)
#pragma once
#include <cstdint>

namespace platform {

// The console's screen: the same on every target.
inline constexpr int kScreenRows = 25;
inline constexpr int kScreenColumns = 80;

// One screen cell: a code page 437 byte and a PC text attribute
// (bits 0-3 foreground, bits 4-6 background, bit 7 blinking).
struct Cell {
  uint8_t glyph;
  uint8_t attribute;
};

struct ScreenImage {
  Cell cells[kScreenRows][kScreenColumns];
  int cursorRow;     // 1 .. 25
  int cursorColumn;  // 1 .. 81 (81: waiting after column 80)
  bool cursorShown;
};

namespace display {

// Prepares the screen (on Linux: chooses the display from standard output).
// Called once at program start; calling it again starts afresh.
void open();

// The screen changed. When `now` is false the layer may wait and send a
// later image instead (it limits itself to a few dozen updates a second);
// when true (a key wait) it brings the outside up to date at once.
// An image held back is read only when it is sent (at a later update, key
// poll or key wait), so it must stay in place until the next update or
// close takes its place; the console's screen always does.
void update(const ScreenImage& image, bool now);

// Code 7 was written: ring the bell, at most once per update sent.
void bell();

// The program ends: the plain side writes the final screen's text; the
// terminal side draws the last image, leaves the cursor below the last row
// with text and restores the terminal. Safe to call more than once.
void close(const ScreenImage& image);

}  // namespace display
}  // namespace platform
