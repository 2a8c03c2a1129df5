/*
 * Compares two text screens cell by cell and builds a report that stays empty when they agree. One
 * count of differing cells runs over the whole screen and limits the detail to the first eight, so
 * a wholly different screen still gives a short message. The cursor comes last, and only on
 * request.
 */
#include "screen_compare.h"

#include <cstdio>

namespace dostest {

namespace {

std::string cellText(uint8_t glyph, uint8_t attribute) {
  char text[32];
  // Glyph 65 with attribute 7 becomes " 65/07": decimal, then hexadecimal.
  std::snprintf(text, sizeof text, "%3u/%02X", static_cast<unsigned>(glyph), static_cast<unsigned>(attribute));
  return text;
}

std::string rowGlyphs(const uint8_t* cells) {
  std::string row;
  for (int c = 0; c < 80; ++c) {
    const uint8_t glyph = cells[2 * c];
    row += glyph >= 32 && glyph < 127 ? static_cast<char>(glyph) : '.';
  }
  return row;
}

}  // namespace

std::string screenDifferences(const DosScreen& dos, const platform::ScreenImage& onLinux, bool withCursor) {
  std::string found;
  int cells = 0;
  for (int r = 0; r < 25; ++r) {
    uint8_t linuxRow[160];
    bool rowDiffers = false;
    for (int c = 0; c < 80; ++c) {
      // Filled before the equality check, since rowGlyphs prints the whole row, equal cells
      // included.
      linuxRow[2 * c] = onLinux.cells[r][c].glyph;
      linuxRow[2 * c + 1] = onLinux.cells[r][c].attribute;
      const uint8_t glyph = dos.cells[static_cast<size_t>(r * 160 + 2 * c)];
      const uint8_t attribute = dos.cells[static_cast<size_t>(r * 160 + 2 * c + 1)];
      if (glyph == linuxRow[2 * c] && attribute == linuxRow[2 * c + 1]) continue;
      rowDiffers = true;
      if (++cells <= 8) {
        found += "row " + std::to_string(r + 1) + " column " + std::to_string(c + 1) + ": DOS " +
                 cellText(glyph, attribute) + ", Linux " + cellText(linuxRow[2 * c], linuxRow[2 * c + 1]) + "\n";
      }
    }
    // The count is the screen's, not the row's: with 5 differences in row 1 and 6 in row 2, row 2
    // lists three cells but no row text.
    if (rowDiffers && cells <= 8) {
      found += "  DOS   |" + rowGlyphs(&dos.cells[static_cast<size_t>(r * 160)]) + "|\n  Linux |" + rowGlyphs(linuxRow) +
               "|\n";
    }
  }
  if (cells > 8) found += std::to_string(cells) + " cells differ in all\n";
  if (!withCursor) return found;
  if (dos.cursorShown() != onLinux.cursorShown) {
    found += std::string("cursor ") + (dos.cursorShown() ? "shown" : "hidden") + " on DOS, " +
             (onLinux.cursorShown ? "shown" : "hidden") + " on Linux\n";
  } else if (onLinux.cursorShown) {
    // Column 81 (a write waiting after column 80) shows as column 80.
    const int column = onLinux.cursorColumn > 80 ? 80 : onLinux.cursorColumn;
    // The DOS position counts from 0 and the Linux one from 1, so DOS column 79 matches Linux
    // column 80.
    if (dos.cursorRow + 1 != onLinux.cursorRow || dos.cursorColumn + 1 != column) {
      found += "cursor at row " + std::to_string(dos.cursorRow + 1) + " column " + std::to_string(dos.cursorColumn + 1) +
               " on DOS, row " + std::to_string(onLinux.cursorRow) + " column " + std::to_string(column) + " on Linux\n";
    }
  }
  return found;
}

}  // namespace dostest
