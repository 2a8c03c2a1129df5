// Number rules: the two roundings and the two plain ways of writing numbers.
#pragma once
#include <cstdint>

#include "runtime/text.h"

namespace rt {

// Nearest whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4);
// outside the target's range (or not a number) is failure 6.
int16_t toInt16(double value);
int32_t toInt32(double value);

// Downward (toward minus infinity) and toward zero, as whole doubles.
double floorWhole(double value);
double truncateWhole(double value);

// 32-bit integer division truncating toward zero; division by zero is
// failure 11.
int32_t divide32(int32_t a, int32_t b);

// Plain number text: digits, '-' in front when negative ("45000").
void appendPlainNumber(TextRoom into, int64_t value);

// The same into a small buffer of the caller's (no text buffer needed);
// answers its length, at most kPlainNumberBytes.
inline constexpr int kPlainNumberBytes = 20;
int plainNumberText(int64_t value, uint8_t (&out)[kPlainNumberBytes]);

// Standard number form: ' ' or '-', the digits, one trailing blank (" 53 ").
void appendStandardNumber(TextRoom into, int64_t value);

// The value of a line: the decimal number at its start, blanks, tabs and
// line feeds before it skipped; 0 when it does not start with a number.
// Accepts an optional sign, digits, a fraction and an exponent.
double leadingValue(Text t);

}  // namespace rt
