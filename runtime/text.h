// Texts: 0 to 32767 bytes of any value.
//
// `Text` is a view (pointer and length) that never owns its bytes; views
// into module-level buffers and literals are the normal case. `TextBuffer`
// is a fixed-capacity owner for texts that are built up. Both are trivially
// destructible, so they may live across calls that raise failures.
#pragma once
#include <cstddef>
#include <cstdint>

namespace rt {

// The longest text: a line, a name, a concatenation. A rule of the
// programs (a longer result is failure 5), the same on every machine.
inline constexpr int32_t kMaxTextLength = 32767;

struct Text {
  const uint8_t* bytes = nullptr;
  int32_t length = 0;

  uint8_t operator[](int32_t i) const { return bytes[i]; }
};

// A literal, without its terminating NUL: lit("ENDHEAD").
template <size_t N>
constexpr Text lit(const char (&s)[N]) {
  return Text{reinterpret_cast<const uint8_t*>(s), static_cast<int32_t>(N - 1)};
}
// A NUL-terminated string (length by scanning).
Text cstr(const char* s);

struct TextBuffer {
  uint8_t bytes[kMaxTextLength];
  int32_t length;

  Text view() const { return Text{bytes, length}; }
  void clear() { length = 0; }
};

// Building: failure 5 when the result would exceed 32767 bytes.
void assign(TextBuffer& into, Text t);
void append(TextBuffer& into, Text t);
void appendByte(TextBuffer& into, uint8_t byte);
void appendRepeated(TextBuffer& into, uint8_t byte, int32_t count);

// Blanks (code 32 only) removed from one or both ends.
Text trimLeft(Text t);
Text trimRight(Text t);
Text trim(Text t);

// Byte-wise comparison on unsigned values; a text that is the start of the
// other is smaller. Answers <0, 0, >0.
int compare(Text a, Text b);
bool equal(Text a, Text b);
bool startsWith(Text t, Text prefix);

// 1-based position of the first occurrence of `needle` in `hay`, 0 when
// absent. An empty needle is found at position 1.
int32_t find(Text hay, Text needle);
bool contains(Text hay, Text needle);
bool containsByte(Text t, uint8_t byte);
int32_t findByte(Text t, uint8_t byte);  // 1-based, 0 when absent

// Parts. `start` is 1-based; a start below 1 or a negative count is
// failure 5; a start beyond the end gives an empty text.
Text mid(Text t, int32_t start, int32_t count);
Text midToEnd(Text t, int32_t start);
Text left(Text t, int32_t count);   // negative count: failure 5
Text right(Text t, int32_t count);  // negative count: failure 5

// The code of the first byte; failure 5 for an empty text.
uint8_t firstCode(Text t);

}  // namespace rt
