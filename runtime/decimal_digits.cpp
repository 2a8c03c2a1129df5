// Decimal digits of a double, exactly: the value is mantissa x 2^exponent,
// which is a whole number times a power of two, or a whole number times
// 5^n divided by 10^n. A small big-number in base 10^9 carries the product.
#include "runtime/decimal_digits.h"

#include <cstring>

namespace rt {
namespace {

constexpr uint32_t kLimbBase = 1000000000;
constexpr int kLimbDigits = 9;
// 2^53 x 5^1074 (the smallest subnormal's expansion) has 767 digits.
constexpr int kMaxLimbs = 90;

struct BigNumber {
  uint32_t limb[kMaxLimbs];  // least significant first, each below 10^9
  int count;
};

void setBig(BigNumber& b, uint64_t value) {
  b.count = 0;
  while (value != 0) {
    b.limb[b.count++] = static_cast<uint32_t>(value % kLimbBase);
    value /= kLimbBase;
  }
}

void multiplyBig(BigNumber& b, uint32_t factor) {
  uint64_t carry = 0;
  for (int i = 0; i < b.count; ++i) {
    uint64_t product = static_cast<uint64_t>(b.limb[i]) * factor + carry;
    b.limb[i] = static_cast<uint32_t>(product % kLimbBase);
    carry = product / kLimbBase;
  }
  while (carry != 0 && b.count < kMaxLimbs) {
    b.limb[b.count++] = static_cast<uint32_t>(carry % kLimbBase);
    carry /= kLimbBase;
  }
}

void multiplyByPower(BigNumber& b, uint32_t base, int exponent, uint32_t chunk, int chunkExponent) {
  for (; exponent >= chunkExponent; exponent -= chunkExponent) multiplyBig(b, chunk);
  uint32_t rest = 1;
  for (; exponent > 0; --exponent) rest *= base;
  if (rest != 1) multiplyBig(b, rest);
}

// Appends the digits of a whole number below 10^9, `width` of them when
// width is given (inner limbs keep their leading zeros).
void appendLimbDigits(DecimalDigits& out, uint32_t limb, int width, int& total) {
  uint8_t reversed[kLimbDigits];
  int n = 0;
  while (limb != 0 || n < width) {
    reversed[n++] = static_cast<uint8_t>(limb % 10);
    limb /= 10;
    if (width == 0 && limb == 0) break;
  }
  for (int i = n - 1; i >= 0; --i) {
    if (out.count < DecimalDigits::kCapacity) out.digit[out.count++] = reversed[i];
    ++total;
  }
}

void stripTrailingZeros(DecimalDigits& d) {
  while (d.count > 0 && d.digit[d.count - 1] == 0) --d.count;
}

// The digits of b x 10^-decimalShift; only the leading kCapacity digits are kept (rounding a value
// that is not whole needs far fewer).
void digitsOfBig(const BigNumber& b, int decimalShift, DecimalDigits& out) {
  out.count = 0;
  int total = 0;
  for (int i = b.count - 1; i >= 0; --i) {
    appendLimbDigits(out, b.limb[i], i == b.count - 1 ? 0 : kLimbDigits, total);
  }
  out.pointPlace = total - decimalShift;
  stripTrailingZeros(out);
}

}  // namespace

void decimalDigitsOf(double value, DecimalDigits& out) {
  uint64_t bits;
  memcpy(&bits, &value, sizeof bits);
  int biased = static_cast<int>((bits >> 52) & 0x7FF);
  uint64_t mantissa = bits & ((uint64_t{1} << 52) - 1);
  int exponent = biased == 0 ? -1074 : biased - 1075;
  if (biased != 0) mantissa |= uint64_t{1} << 52;

  out.count = 0;
  out.pointPlace = 0;
  if (mantissa == 0) return;
  while ((mantissa & 1) == 0 && exponent < 0) {
    mantissa >>= 1;
    ++exponent;
  }

  BigNumber big;
  setBig(big, mantissa);
  if (exponent >= 0) {
    multiplyByPower(big, 2, exponent, uint32_t{1} << 31, 31);
    digitsOfBig(big, 0, out);
    return;
  }
  // An odd mantissa over a power of two: not a whole number.
  multiplyByPower(big, 5, -exponent, 1220703125u, 13);
  digitsOfBig(big, -exponent, out);
  roundToSignificant(out, kFractionSignificantDigits);
}

void roundToSignificant(DecimalDigits& d, int significant) {
  if (significant < 1) significant = 1;
  if (d.count <= significant) return;
  roundToDecimals(d, significant - d.pointPlace);
}

void roundToDecimals(DecimalDigits& d, int decimals) {
  int kept = d.pointPlace + decimals;  // digits that stay
  if (kept >= d.count) return;
  if (kept < 0) {  // even the first dropped digit is a leading zero
    d.count = 0;
    return;
  }
  bool up = d.digit[kept] >= 5;
  d.count = kept;
  if (up) {
    int k = kept - 1;
    while (k >= 0 && d.digit[k] == 9) d.digit[k--] = 0;
    if (k >= 0) {
      ++d.digit[k];
    } else {  // carried past the first digit (99.96 -> 100.0, or 0.6 -> 1)
      d.digit[0] = 1;
      d.count = 1;
      ++d.pointPlace;
    }
  }
  stripTrailingZeros(d);
}

}  // namespace rt
