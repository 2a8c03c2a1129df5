// Drawing the console's screen on a terminal with escape sequences: what
// the terminal shows is remembered, so that a flush sends only the cells
// that differ, with few cursor moves and colour changes.
#pragma once
#include "platform/display.h"
#include "platform/terminal/output.h"

namespace platform {

struct TerminalStyle {
  bool utf8;        // cells as Unicode; otherwise as ASCII stand-ins
  bool trueColour;  // the exact VGA colours; otherwise the 16 ANSI colours
};

// Reads the locale (LC_ALL, LC_CTYPE, LANG: the first one set decides) and
// COLORTERM.
TerminalStyle styleFromEnvironment();

// What the terminal shows, as far as this program knows.
struct TerminalPicture {
  Cell cells[kScreenRows][kScreenColumns];
  bool cellsKnown;   // false: every cell must be sent
  int attribute;     // colours in effect; -1 unknown
  int row;           // where the terminal's cursor is, 1-based;
  int column;        //   0: unknown (after the last column, say)
  int cursorShown;   // 1, 0, or -1 unknown
};

// Nothing about the terminal is known.
void forgetPicture(TerminalPicture& picture);

// Clears the terminal and homes its cursor; every cell is sent next time.
void renderClear(TerminalPicture& picture, TerminalOutput& out);

// Adds to `out` what makes the terminal show `image`.
void renderImage(TerminalPicture& picture, const ScreenImage& image, TerminalStyle style,
                 TerminalOutput& out);

// The last row (1-25) that shows something (a glyph, or a background
// other than black), 0 for a blank screen.
int lastVisibleRow(const ScreenImage& image);

// Adds the end of a drawing: colours reset, cursor shown on the line
// below the last row that shows something, or a cleared terminal when
// the screen is blank.
void renderFarewell(TerminalPicture& picture, int lastRow, TerminalOutput& out);

}  // namespace platform
