// Small drawing helpers shared by the viewer's screens.
#pragma once
#include <cstdint>

#include "runtime/text.h"

namespace viewer {

inline constexpr int kBlack = 0;
inline constexpr int kBlue = 1;
inline constexpr int kCyan = 3;
inline constexpr int kRed = 4;
inline constexpr int kLightGrey = 7;
inline constexpr int kLightGreen = 10;
inline constexpr int kLightCyan = 11;
inline constexpr int kLightRed = 12;
inline constexpr int kYellow = 14;
inline constexpr int kBrightWhite = 15;
inline constexpr int kBlinkingWhite = 31;

inline constexpr int kStatusRow = 25;
inline constexpr int kHidden = 0;

// Places the cursor and writes.
void writeAt(int row, int column, rt::Text text, bool lineEnd = false);

// Row 25: yellow on blue, the text filled with blanks (or cut) to exactly
// 80 characters, no line end.
void writeStatusLine(rt::Text text);

// `left`, `count` times `fill`, `right`: a frame line. The answer lives in
// a scratch buffer that the next call reuses.
rt::Text frameLine(uint8_t left, uint8_t fill, int32_t count, uint8_t right);

// " " + text + blanks up to `width` + " ": an area row of the menu. Same
// scratch buffer as frameLine.
rt::Text paddedRow(rt::Text text, int32_t width);

}  // namespace viewer
