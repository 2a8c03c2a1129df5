// Roundings, integer division, number texts and reading a number at the
// start of a line. Written without the C maths library so the same code
// serves every build of the programs.
#include "runtime/numbers.h"

#include "runtime/failure.h"

namespace rt {

namespace {

// From 2^52 on every double is a whole number.
constexpr double kAllWhole = 4503599627370496.0;

bool isNotANumber(double v) { return v != v; }

// Nearest whole number, halves to the even neighbour, for values that are
// already known to lie well inside the 64-bit range.
int64_t roundHalfEven(double value) {
  const double down = floorWhole(value);
  const double fraction = value - down;  // exact: 0 <= fraction < 1
  int64_t result = static_cast<int64_t>(down);
  if (fraction > 0.5 || (fraction == 0.5 && (result & 1) != 0)) ++result;
  return result;
}

int64_t roundInRange(double value, int64_t lowest, int64_t highest) {
  // The loose bounds keep the conversion to int64_t defined; the exact
  // check follows on the rounded value.
  if (isNotANumber(value) || value < -2147483649.0 * 2 || value > 2147483648.0 * 2) raiseFailure(kOverflow);
  const int64_t rounded = roundHalfEven(value);
  if (rounded < lowest || rounded > highest) raiseFailure(kOverflow);
  return rounded;
}

// The decimal digits of `magnitude`, most significant first, at the end of
// `out`; answers where they start.
int digitsAtEnd(uint64_t magnitude, uint8_t (&out)[kPlainNumberBytes]) {
  int start = kPlainNumberBytes;
  do {
    out[--start] = static_cast<uint8_t>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  return start;
}

void appendDigits(TextRoom into, uint64_t magnitude) {
  uint8_t digits[kPlainNumberBytes];
  const int start = digitsAtEnd(magnitude, digits);
  append(into, Text{digits + start, kPlainNumberBytes - start});
}

uint64_t magnitudeOf(int64_t value) {
  return value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
}

bool isDigit(uint8_t c) { return c >= '0' && c <= '9'; }

// 10^n for 0 <= n, by squaring; exact up to 10^22.
double powerOfTen(int n) {
  double result = 1.0;
  double factor = 10.0;
  while (n > 0) {
    if ((n & 1) != 0) result *= factor;
    factor *= factor;
    n >>= 1;
  }
  return result;
}

}  // namespace

int16_t toInt16(double value) { return static_cast<int16_t>(roundInRange(value, -32768, 32767)); }

int32_t toInt32(double value) {
  return static_cast<int32_t>(roundInRange(value, -2147483647LL - 1, 2147483647LL));
}

double floorWhole(double value) {
  if (isNotANumber(value) || value >= kAllWhole || value <= -kAllWhole) return value;
  double whole = static_cast<double>(static_cast<int64_t>(value));  // toward zero
  if (whole > value) whole -= 1.0;
  return whole;
}

double truncateWhole(double value) {
  if (isNotANumber(value) || value >= kAllWhole || value <= -kAllWhole) return value;
  const double whole = static_cast<double>(static_cast<int64_t>(value));
  // Keeps the sign of a negative value that truncates to zero (-0.5 -> -0).
  return whole == 0.0 && value < 0 ? -0.0 : whole;
}

int32_t divide32(int32_t a, int32_t b) {
  if (b == 0) raiseFailure(kDivisionByZero);
  // The one quotient that does not fit 32 bits.
  if (a == -2147483647 - 1 && b == -1) raiseFailure(kOverflow);
  return a / b;
}

void appendPlainNumber(TextRoom into, int64_t value) {
  if (value < 0) appendByte(into, '-');
  appendDigits(into, magnitudeOf(value));
}

int plainNumberText(int64_t value, uint8_t (&out)[kPlainNumberBytes]) {
  uint8_t digits[kPlainNumberBytes];
  const int start = digitsAtEnd(magnitudeOf(value), digits);
  int length = 0;
  if (value < 0) out[length++] = '-';
  for (int i = start; i < kPlainNumberBytes; ++i) out[length++] = digits[i];
  return length;
}

void appendStandardNumber(TextRoom into, int64_t value) {
  appendByte(into, value < 0 ? '-' : ' ');
  appendDigits(into, magnitudeOf(value));
  appendByte(into, ' ');
}

namespace {

// The scan of leadingDecimal, without its range check.
Decimal scanDecimal(Text t) {
  int32_t at = 0;
  while (at < t.length && (t[at] == ' ' || t[at] == '\t' || t[at] == '\n')) ++at;

  Decimal d{0, 0, false};
  if (at < t.length && (t[at] == '+' || t[at] == '-')) d.negative = t[at++] == '-';

  int significant = 0;
  bool anyDigit = false;
  auto takeDigit = [&](uint8_t c, bool inFraction) {
    anyDigit = true;
    if (significant < 19) {
      if (d.digits != 0 || c != '0') ++significant;
      d.digits = d.digits * 10 + static_cast<uint64_t>(c - '0');
      if (inFraction) --d.exponent;
    } else if (!inFraction) {
      ++d.exponent;
    }
  };
  while (at < t.length && isDigit(t[at])) takeDigit(t[at++], false);
  if (at < t.length && t[at] == '.') {
    ++at;
    while (at < t.length && isDigit(t[at])) takeDigit(t[at++], true);
  }
  if (!anyDigit) return Decimal{0, 0, false};

  // An exponent letter counts only when digits follow it.
  if (at < t.length && (t[at] == 'E' || t[at] == 'e' || t[at] == 'D' || t[at] == 'd')) {
    int32_t look = at + 1;
    bool negativeExponent = false;
    if (look < t.length && (t[look] == '+' || t[look] == '-')) negativeExponent = t[look++] == '-';
    if (look < t.length && isDigit(t[look])) {
      int32_t written = 0;
      while (look < t.length && isDigit(t[look])) {
        if (written < 100000) written = written * 10 + (t[look] - '0');
        ++look;
      }
      d.exponent += negativeExponent ? -written : written;
    }
  }
  if (d.digits == 0) d.exponent = 0;
  return d;
}

// 10^n as a whole number, 0 <= n <= 19.
uint64_t wholePowerOfTen(int n) {
  uint64_t result = 1;
  while (n-- > 0) result *= 10;
  return result;
}

// True when the magnitude reaches the point from which a double is
// infinite: 2^1024 - 2^970, whose first 19 digits, rounded up, are below.
bool beyondLargestDouble(const Decimal& d) {
  if (d.digits == 0) return false;
  if (d.exponent > 400) return true;
  // The digits scaled to exactly 19 of them: value = scaled x 10^(magnitude - 19).
  uint64_t scaled = d.digits;
  int32_t magnitude = d.exponent + 19;
  while (scaled < 1000000000000000000ULL) {
    scaled *= 10;
    --magnitude;
  }
  if (magnitude != 309) return magnitude > 309;
  return scaled >= 1797693134862315808ULL;
}

// The value rounded halves to even, when it fits 32 bits (`exact`: nothing
// was rounded away); false when it does not fit.
bool roundedWhole(const Decimal& d, int32_t* value, bool* exact) {
  uint64_t whole = 0;
  *exact = true;
  if (d.exponent >= 0) {
    if (d.exponent > 9 && d.digits != 0) return false;
    whole = d.digits;
    for (int32_t n = d.exponent; n > 0 && whole <= 0xFFFFFFFFu; --n) whole *= 10;
  } else if (d.exponent < -19) {  // below 10^19 x 10^-20: well under one half
    *exact = d.digits == 0;
  } else {
    const uint64_t divisor = wholePowerOfTen(-d.exponent);
    whole = d.digits / divisor;
    const uint64_t rest = d.digits - whole * divisor;
    *exact = rest == 0;
    const uint64_t toNext = divisor - rest;
    if (rest > toNext || (rest == toNext && (whole & 1) != 0)) ++whole;
  }
  const uint64_t limit = d.negative ? uint64_t{2147483648} : uint64_t{2147483647};
  if (whole > limit) return false;
  *value = d.negative ? static_cast<int32_t>(0 - whole) : static_cast<int32_t>(whole);
  return true;
}

}  // namespace

Decimal leadingDecimal(Text t) {
  const Decimal d = scanDecimal(t);
  if (beyondLargestDouble(d)) raiseFailure(kOverflow);
  return d;
}

double leadingValue(Text t) {
  const Decimal d = scanDecimal(t);
  double value = static_cast<double>(d.digits);
  if (d.digits != 0) {
    const int32_t exponent = d.exponent;
    if (exponent > 400) raiseFailure(kOverflow);
    if (exponent < -400) {
      value = 0.0;
    } else if (exponent >= 0) {
      value *= powerOfTen(exponent);
    } else if (exponent >= -308) {
      value /= powerOfTen(-exponent);
    } else {
      // Two steps keep the divisor finite for the smallest values.
      value /= powerOfTen(308);
      value /= powerOfTen(-exponent - 308);
    }
    if (value > 1.7976931348623157e308) raiseFailure(kOverflow);
  }
  return d.negative ? -value : value;
}

int32_t toInt32(const Decimal& d) {
  int32_t value = 0;
  bool exact = true;
  if (!roundedWhole(d, &value, &exact)) raiseFailure(kOverflow);
  return value;
}

int32_t wholeValueOr(const Decimal& d, int32_t otherwise) {
  int32_t value = 0;
  bool exact = true;
  return roundedWhole(d, &value, &exact) && exact ? value : otherwise;
}

}  // namespace rt
