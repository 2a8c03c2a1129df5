// The decimal digits of a number, for pattern fields: production and
// rounding, kept apart from how the digits are laid out.
#pragma once
#include <cstdint>

namespace rt {

// A non-negative number as decimal digits: digit[k] has the place value
// 10^(pointPlace - 1 - k), so pointPlace digits stand before the point
// (a negative pointPlace means zeros right after the point). No leading or
// trailing zero digits are kept; zero has count 0.
struct DecimalDigits {
  static constexpr int kCapacity = 400;  // every whole double fits exactly
  uint8_t digit[kCapacity];
  int count;
  int pointPlace;

  bool isZero() const { return count == 0; }
  // The digit at index k, zeros outside the kept ones.
  int at(int k) const { return k >= 0 && k < count ? digit[k] : 0; }
};

// Significant digits taken from a value that is not whole: every decimal of
// up to 15 significant digits comes back the way it was written (1.005,
// 0.1 + 0.2 shows as 0.3), which binary fractions would otherwise spoil.
inline constexpr int kFractionSignificantDigits = 15;

// The digits of |value|: exact for whole numbers, rounded to
// kFractionSignificantDigits for others. `value` must be finite.
void decimalDigitsOf(double value, DecimalDigits& out);

// Rounds to `decimals` places after the point: when the first dropped digit
// is 5 or more the last kept digit goes up by one, carrying (halves away
// from zero, the sign being kept elsewhere).
void roundToDecimals(DecimalDigits& d, int decimals);

// The same at `significant` digits (at least 1).
void roundToSignificant(DecimalDigits& d, int significant);

}  // namespace rt
