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
// The same for a 32-bit value, without 64-bit arithmetic (the viewer's
// failure codes on a 16-bit machine).
void appendStandardNumber(TextRoom into, int32_t value);

// A decimal number exactly as written, with up to 19 significant digits
// kept (later ones only move the point): 0.d1 d2 ... x 10^point. Held as
// digits and worked with digit by digit, so a machine without floating
// point, or one on which wide arithmetic is dear (16-bit DOS), gets the
// same answers cheaply.
struct Decimal {
  static constexpr int kKeptDigits = 19;
  uint8_t digit[kKeptDigits];  // 0 to 9, the first not 0; count of them held
  int32_t count;               // 0: the value is zero
  int32_t point;               // digits before the decimal point (may be below 0)
  bool negative;
};

// The number at the start of a line: blanks, tabs and line feeds before it
// skipped; 0 when the line does not start with a number. Accepts an
// optional sign, digits, a fraction and an exponent (E or D). A magnitude
// beyond the largest double (about 1.8e308) is failure 6.
Decimal leadingDecimal(Text t);

// The same value as a double.
double leadingValue(Text t);

// Nearest whole number, halves to the even neighbour; outside the range is
// failure 6 (as toInt32 of the same value as a double).
int32_t toInt32(const Decimal& d);

// The value when it is a whole number that fits 32 bits, else `otherwise`.
int32_t wholeValueOr(const Decimal& d, int32_t otherwise);

}  // namespace rt
