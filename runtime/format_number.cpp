// A numeric field: the number rounded to the field's decimals (halves away
// from zero), right-aligned in the integer positions with the sign in front
// of the digits.
//
// A number that needs 1 to 4 positions more than the field has is shown
// whole behind a "%": the field grows. One that needs 5 or more is shown
// behind the "%" in exponent form: the field's digit positions (1 to 15) as
// significant digits, one before the point, then "E", the exponent's sign
// and at least two exponent digits: 12345678 in "###" shows "%1.23E+07".
#include "runtime/format_number.h"

#include <cstring>

#include "runtime/decimal_digits.h"
#include "runtime/digit_grouping.h"
#include "runtime/failure.h"

namespace rt {
namespace {

constexpr int kMaxFieldPositions = 24;
constexpr int kMaxGrowth = 4;  // beyond this the exponent form is used

bool isFinite(double value) {
  uint64_t bits;
  memcpy(&bits, &value, sizeof bits);
  return ((bits >> 52) & 0x7FF) != 0x7FF;
}

bool isNegative(double value) {
  uint64_t bits;
  memcpy(&bits, &value, sizeof bits);
  return (bits >> 63) != 0;
}

void appendDecimals(TextRoom into, const DecimalDigits& d, int decimals) {
  appendByte(into, '.');
  for (int j = 0; j < decimals; ++j) {
    appendByte(into, static_cast<uint8_t>('0' + d.at(d.pointPlace + j)));
  }
}

void appendExponentForm(TextRoom into, DecimalDigits d, int significant) {
  if (significant < 1) significant = 1;
  if (significant > kFractionSignificantDigits) significant = kFractionSignificantDigits;
  roundToSignificant(d, significant);
  appendByte(into, static_cast<uint8_t>('0' + d.at(0)));
  if (significant > 1) {
    appendByte(into, '.');
    for (int k = 1; k < significant; ++k) appendByte(into, static_cast<uint8_t>('0' + d.at(k)));
  }
  int exponent = d.isZero() ? 0 : d.pointPlace - 1;
  appendByte(into, 'E');
  appendByte(into, exponent < 0 ? '-' : '+');
  if (exponent < 0) exponent = -exponent;
  uint8_t reversed[4];
  int n = 0;
  do {
    reversed[n++] = static_cast<uint8_t>('0' + exponent % 10);
    exponent /= 10;
  } while (exponent != 0 || n < 2);
  while (n > 0) appendByte(into, reversed[--n]);
}

}  // namespace

void appendNumericField(TextRoom into, const NumericField& field, double value) {
  int width = field.positions + (field.hasPoint ? field.decimals + 1 : 0);
  if (width > kMaxFieldPositions) raiseFailure(kArgumentOutOfRange);
  if (!isFinite(value)) raiseFailure(kOverflow);

  DecimalDigits exact;
  decimalDigitsOf(value, exact);
  DecimalDigits d = exact;
  roundToDecimals(d, field.decimals);

  // A number that rounds to zero shows no sign.
  bool negative = isNegative(value) && !d.isZero();
  int integerDigits = d.pointPlace > 0 ? d.pointPlace : 0;
  int commas = field.separators ? separatorCount(integerDigits) : 0;
  int needed = integerDigits + commas + (negative ? 1 : 0);
  int free = field.positions - needed;

  if (free < -kMaxGrowth) {
    appendByte(into, '%');
    if (negative) appendByte(into, '-');
    appendExponentForm(into, exact, field.digitPositions);
    return;
  }
  if (free < 0) {
    appendByte(into, '%');
    free = 0;
  }
  bool leadingZero = integerDigits == 0 && free > 0;
  appendRepeated(into, ' ', free - (leadingZero ? 1 : 0));
  if (negative) appendByte(into, '-');
  if (leadingZero) appendByte(into, '0');
  // At most 24 + 4 integer digits reach this point.
  uint8_t digits[kMaxFieldPositions + kMaxGrowth];
  for (int k = 0; k < integerDigits; ++k) digits[k] = static_cast<uint8_t>(d.at(k));
  appendGroupedDigits(into, digits, integerDigits, field.separators);
  if (field.hasPoint) appendDecimals(into, d, field.decimals);
}

}  // namespace rt
