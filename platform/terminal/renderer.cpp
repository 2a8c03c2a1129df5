#include "platform/terminal/renderer.h"

#include <stdlib.h>
#include <string.h>
#include <strings.h>

#include "platform/shared/cp437.h"

namespace platform {
namespace {

// The VGA text palette.
constexpr uint32_t kVgaRgb[16] = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

// VGA orders its colours blue-green-red, ANSI red-green-blue.
constexpr int kAnsiOfVga[8] = {0, 4, 2, 6, 1, 5, 3, 7};

int foregroundOf(int attribute) { return attribute & 0x0F; }
int backgroundOf(int attribute) { return (attribute >> 4) & 0x07; }
bool blinksIn(int attribute) { return (attribute & 0x80) != 0; }

bool hasUtf8(const char* locale) {
  for (const char* p = locale; *p != 0; ++p) {
    if (strncasecmp(p, "utf-8", 5) == 0 || strncasecmp(p, "utf8", 4) == 0) return true;
  }
  return false;
}

// A blank shows only its background, so any foreground draws it. (The
// blink bit stays part of it: some terminals show it as a bright background.)
int blankLook(int attribute) { return attribute & 0xF0; }

bool attributeDraws(const Cell& cell, int attribute) {
  if (attribute < 0) return false;
  if (cp437::isBlank(cell.glyph)) return blankLook(attribute) == blankLook(cell.attribute);
  return attribute == cell.attribute;
}

bool looksSame(const Cell& shown, const Cell& wanted) {
  if (cp437::isBlank(shown.glyph) && cp437::isBlank(wanted.glyph)) {
    return blankLook(shown.attribute) == blankLook(wanted.attribute);
  }
  return shown.glyph == wanted.glyph && shown.attribute == wanted.attribute;
}

// A row that holds the very cells the terminal shows needs no look at each
// cell: most updates change a few rows or none.
bool rowUnchanged(const Cell (&shown)[kScreenColumns], const Cell (&wanted)[kScreenColumns]) {
  for (int column = 0; column < kScreenColumns; ++column) {
    if (shown[column].glyph != wanted[column].glyph || shown[column].attribute != wanted[column].attribute) return false;
  }
  return true;
}

void outputRgb(TerminalOutput& out, const char* lead, int vga) {
  outputText(out, lead);
  uint32_t rgb = kVgaRgb[vga];
  outputNumber(out, static_cast<int>(rgb >> 16));
  outputByte(out, ';');
  outputNumber(out, static_cast<int>((rgb >> 8) & 0xFF));
  outputByte(out, ';');
  outputNumber(out, static_cast<int>(rgb & 0xFF));
}

void outputForeground(TerminalOutput& out, int vga, TerminalStyle style) {
  if (style.trueColour) return outputRgb(out, "38;2;", vga);
  outputNumber(out, (vga < 8 ? 30 : 90) + kAnsiOfVga[vga & 7]);
}

void outputBackground(TerminalOutput& out, int vga, TerminalStyle style) {
  if (style.trueColour) return outputRgb(out, "48;2;", vga);
  outputNumber(out, 40 + kAnsiOfVga[vga]);
}

// One SGR sequence with only the parts that change.
void setAttribute(TerminalPicture& picture, int attribute, TerminalStyle style, TerminalOutput& out) {
  int was = picture.attribute;
  bool all = was < 0;
  outputText(out, all ? "\x1b[0" : "\x1b[");
  bool separate = all;
  auto part = [&]() {
    if (separate) outputByte(out, ';');
    separate = true;
  };
  if (all || blinksIn(was) != blinksIn(attribute)) {
    if (blinksIn(attribute) || !all) {
      part();
      outputText(out, blinksIn(attribute) ? "5" : "25");
    }
  }
  if (all || foregroundOf(was) != foregroundOf(attribute)) {
    part();
    outputForeground(out, foregroundOf(attribute), style);
  }
  if (all || backgroundOf(was) != backgroundOf(attribute)) {
    part();
    outputBackground(out, backgroundOf(attribute), style);
  }
  outputByte(out, 'm');
  picture.attribute = attribute;
}

void outputGlyph(TerminalPicture& picture, uint8_t glyph, TerminalStyle style, TerminalOutput& out) {
  if (style.utf8) {
    uint8_t bytes[3];
    int count = cp437::encodeUtf8(cp437::kUnicode[glyph], bytes);
    for (int i = 0; i < count; ++i) outputByte(out, bytes[i]);
  } else {
    outputByte(out, cp437::kAsciiStandIn[glyph]);
  }
  // After the last column the terminal waits to wrap; where exactly its
  // cursor is then differs between terminals.
  if (++picture.column > kScreenColumns) picture.row = picture.column = 0;
}

void outputCursorPosition(TerminalPicture& picture, int row, int column, TerminalOutput& out) {
  outputText(out, "\x1b[");
  outputNumber(out, row);
  if (column > 1) {
    outputByte(out, ';');
    outputNumber(out, column);
  }
  outputByte(out, 'H');
  picture.row = row;
  picture.column = column;
}

// Moves the terminal's cursor: over up to three cells by writing them again
// (when the colours in effect draw them), forward within a row by CUF,
// anywhere else by CUP.
void moveTo(TerminalPicture& picture, const ScreenImage& image, int row, int column,
            TerminalStyle style, TerminalOutput& out) {
  if (picture.row == row && picture.column == column) return;
  if (picture.row == row && picture.column > 0 && column > picture.column) {
    int gap = column - picture.column;
    bool rewrite = gap <= 3 && picture.cellsKnown;
    for (int c = picture.column; rewrite && c < column; ++c) {
      rewrite = attributeDraws(image.cells[row - 1][c - 1], picture.attribute);
    }
    if (rewrite) {
      for (int c = picture.column; c < column; ++c) {
        outputGlyph(picture, image.cells[row - 1][c - 1].glyph, style, out);
      }
      return;
    }
    outputText(out, "\x1b[");
    if (gap > 1) outputNumber(out, gap);
    outputByte(out, 'C');
    picture.column = column;
    return;
  }
  outputCursorPosition(picture, row, column, out);
}

}  // namespace

TerminalStyle styleFromEnvironment() {
  const char* locale = nullptr;
  const char* names[] = {"LC_ALL", "LC_CTYPE", "LANG"};
  for (const char* name : names) {
    const char* value = getenv(name);
    if (value != nullptr && *value != 0) {
      locale = value;
      break;
    }
  }
  const char* colourTerm = getenv("COLORTERM");
  TerminalStyle style;
  style.utf8 = locale != nullptr && hasUtf8(locale);
  style.trueColour = colourTerm != nullptr &&
                     (strcmp(colourTerm, "truecolor") == 0 || strcmp(colourTerm, "24bit") == 0);
  return style;
}

void forgetPicture(TerminalPicture& picture) {
  picture.cellsKnown = false;
  picture.attribute = -1;
  picture.row = picture.column = 0;
  picture.cursorShown = -1;
}

void renderClear(TerminalPicture& picture, TerminalOutput& out) {
  outputText(out, "\x1b[0m\x1b[H\x1b[2J");
  picture.cellsKnown = false;
  picture.attribute = -1;
  picture.row = picture.column = 1;
}

void renderImage(TerminalPicture& picture, const ScreenImage& image, TerminalStyle style,
                 TerminalOutput& out) {
  for (int row = 1; row <= kScreenRows; ++row) {
    if (picture.cellsKnown && rowUnchanged(picture.cells[row - 1], image.cells[row - 1])) continue;
    for (int column = 1; column <= kScreenColumns; ++column) {
      const Cell& cell = image.cells[row - 1][column - 1];
      Cell& shown = picture.cells[row - 1][column - 1];
      if (picture.cellsKnown && looksSame(shown, cell)) continue;
      moveTo(picture, image, row, column, style, out);
      if (!attributeDraws(cell, picture.attribute)) setAttribute(picture, cell.attribute, style, out);
      outputGlyph(picture, cell.glyph, style, out);
      shown = cell;
    }
  }
  picture.cellsKnown = true;
  if (image.cursorShown) {
    int row = image.cursorRow < 1 ? 1 : image.cursorRow > kScreenRows ? kScreenRows : image.cursorRow;
    int column = image.cursorColumn < 1                ? 1
                 : image.cursorColumn > kScreenColumns ? kScreenColumns
                                                       : image.cursorColumn;
    moveTo(picture, image, row, column, style, out);
    if (picture.cursorShown != 1) outputText(out, "\x1b[?25h");
    picture.cursorShown = 1;
  } else {
    if (picture.cursorShown != 0) outputText(out, "\x1b[?25l");
    picture.cursorShown = 0;
  }
}

int lastVisibleRow(const ScreenImage& image) {
  for (int row = kScreenRows; row >= 1; --row) {
    for (const Cell& cell : image.cells[row - 1]) {
      if (!cp437::isBlank(cell.glyph) || backgroundOf(cell.attribute) != 0) return row;
    }
  }
  return 0;
}

void renderFarewell(TerminalPicture& picture, int lastRow, TerminalOutput& out) {
  outputText(out, "\x1b[0m");
  if (lastRow == 0) {
    outputText(out, "\x1b[H\x1b[2J");
  } else {
    outputCursorPosition(picture, lastRow, 1, out);
    outputText(out, "\r\n");
  }
  outputText(out, "\x1b[?25h");
  forgetPicture(picture);
  picture.cursorShown = 1;
}

}  // namespace platform
