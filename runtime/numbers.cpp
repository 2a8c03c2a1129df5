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
// `out`; answers where they start. For 32 or 64 bits: a 16-bit machine
// divides 32 bits in one instruction, 64 only through a long helper.
template <typename Unsigned>
int digitsAtEnd(Unsigned magnitude, uint8_t (&out)[kPlainNumberBytes]) {
  int start = kPlainNumberBytes;
  do {
    out[--start] = static_cast<uint8_t>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  return start;
}

template <typename Unsigned>
void appendDigits(TextRoom into, Unsigned magnitude) {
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

void appendStandardNumber(TextRoom into, int32_t value) {
  appendByte(into, value < 0 ? '-' : ' ');
  appendDigits(into, value < 0 ? 0 - static_cast<uint32_t>(value) : static_cast<uint32_t>(value));
  appendByte(into, ' ');
}

namespace {

// The scan of leadingDecimal, without its range check.
Decimal scanDecimal(Text t) {
  int32_t at = 0;
  while (at < t.length && (t[at] == ' ' || t[at] == '\t' || t[at] == '\n')) ++at;

  Decimal d{};
  if (at < t.length && (t[at] == '+' || t[at] == '-')) d.negative = t[at++] == '-';

  bool anyDigit = false;
  auto takeDigit = [&](uint8_t c, bool inFraction) {
    anyDigit = true;
    if (d.count == 0 && c == '0') {  // a leading zero: only its place counts
      if (inFraction) --d.point;
    } else if (d.count < Decimal::kKeptDigits) {
      d.digit[d.count++] = static_cast<uint8_t>(c - '0');
      if (!inFraction) ++d.point;
    } else if (!inFraction) {
      ++d.point;
    }
  };
  while (at < t.length && isDigit(t[at])) takeDigit(t[at++], false);
  if (at < t.length && t[at] == '.') {
    ++at;
    while (at < t.length && isDigit(t[at])) takeDigit(t[at++], true);
  }
  if (!anyDigit) return Decimal{};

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
      d.point += negativeExponent ? -written : written;
    }
  }
  if (d.count == 0) d.point = 0;
  return d;
}

// Digit `i` of the kept ones, 0 past them.
int digitAt(const Decimal& d, int32_t i) { return i < d.count ? d.digit[i] : 0; }

// True when the magnitude reaches the point from which a double is
// infinite: 2^1024 - 2^970, whose first 19 digits, rounded up, are these.
bool beyondLargestDouble(const Decimal& d) {
  if (d.count == 0) return false;
  if (d.point != 309) return d.point > 309;
  static const char kLimit[] = "1797693134862315808";
  for (int32_t i = 0; i < Decimal::kKeptDigits; ++i) {
    const int limitDigit = kLimit[i] - '0';
    if (digitAt(d, i) != limitDigit) return digitAt(d, i) > limitDigit;
  }
  return true;
}

// The value rounded halves to even, when it fits 32 bits (`exact`: nothing
// was rounded away); false when it does not fit.
bool roundedWhole(const Decimal& d, int32_t* value, bool* exact) {
  const uint32_t limit = d.negative ? 2147483648u : 2147483647u;
  // The whole part, digit by digit; stopped as soon as it passes the limit.
  uint32_t whole = 0;
  for (int32_t i = 0; i < d.point; ++i) {
    if (whole > 214748364) return false;  // ten times it passes every limit
    whole = whole * 10 + static_cast<uint32_t>(digitAt(d, i));
    if (whole > limit) return false;
  }
  // The fraction: its first digit and whether any later one is not 0
  // decide the rounding; a fraction below 0.1 always rounds down.
  const int32_t first = d.point < 0 ? -1 : d.point;
  const int firstDigit = first < 0 ? 0 : digitAt(d, first);
  bool restNonZero = false;
  for (int32_t i = first + 1; i < d.count; ++i) restNonZero = restNonZero || d.digit[i] != 0;
  *exact = firstDigit == 0 && !restNonZero && (first >= 0 || d.count == 0);
  if (firstDigit > 5 || (firstDigit == 5 && (restNonZero || (whole & 1) != 0))) ++whole;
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
  uint64_t digits = 0;
  for (int32_t i = 0; i < d.count; ++i) digits = digits * 10 + d.digit[i];
  double value = static_cast<double>(digits);
  if (d.count != 0) {
    const int32_t exponent = d.point - d.count;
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
