// The console's module state, shared by its source files (screen, writing,
// keys) and by nothing else.
#pragma once
#include <cstdint>

#include "platform/display.h"
#include "runtime/console.h"

namespace rt {
namespace console_detail {

struct ConsoleState {
  bool started;        // resetConsole has filled in the start screen
  platform::ScreenImage image;
  int foreground;      // 0-31, 16-31 blinking
  int background;      // 0-7
  uint8_t attribute;   // the two colours as a PC text attribute
  int keptScanCode;    // scan code held back by waitKey, 0 when none
  uint8_t rowBytes[platform::kScreenColumns];  // screenRow's answer
};

// Zero until the console starts: a constant start screen would put 4 KB of
// data into the static viewer programs, which must fit in 39999 bytes. A
// program run starts the console first; ensureStarted covers any use before.
extern ConsoleState state;

// Every console call starts here, millions of times in a long scan, so
// these two are inline.
inline void ensureStarted() {
  if (!state.started) resetConsole();
}

// The screen changed: let the display know (it limits its own rate).
inline void changed() { platform::display::update(state.image, false); }

// A line end as the console does it: next row, scrolling rows 1-24.
void lineEnd();

// Blanks in the current colours from `fromRow` to `toRow` (1-based, inclusive).
void blankRows(int fromRow, int toRow);

}  // namespace console_detail
}  // namespace rt
