// Code page 437: the PC character set the screen cells are written in.
#pragma once
#include <cstdint>

namespace platform {
namespace cp437 {

// The Unicode character each byte shows on a PC screen. Bytes 1-31 and 127
// are their glyphs (1 is a smiling face), never controls; byte 0 shows as a
// blank, as it does on the PC.
extern const uint16_t kUnicode[256];

// A plain ASCII character (32-126) standing in for each byte where the
// terminal cannot show Unicode: box drawing as '+', '-', '|', blocks as '#',
// accented letters as their base letter, '?' for anything without one.
extern const uint8_t kAsciiStandIn[256];

// Bytes that show as an empty cell: 0, the blank and the no-break blank.
inline bool isBlank(uint8_t byte) { return byte == ' ' || byte == 0 || byte == 255; }

// Writes `codePoint` (below 0x10000) as UTF-8 into `out` (room for 3) and
// answers the number of bytes.
int encodeUtf8(uint16_t codePoint, uint8_t* out);

// The byte 128-255 that shows `codePoint`, or -1 when the upper half of the
// code page has no such glyph (keys typed as Unicode characters).
int upperByteFor(uint32_t codePoint);

}  // namespace cp437
}  // namespace platform
