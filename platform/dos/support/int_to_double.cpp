// The compiler's helper for turning a 64-bit whole number into a double,
// for the 16-bit build of the converter, which hands its counters to the
// formatter as doubles. No coprocessor is assumed, so the double's bits are
// put together from the number: the highest bit set gives the exponent,
// the 53 bits from it the mantissa, rounded to the nearest, ties to even,
// as the processor rounds. Built outside link-time optimisation, like the
// division helpers.
#include <cstdint>

extern "C" double __floatdidf(int64_t value) {
  uint64_t bits = 0;
  if (value != 0) {
    const bool negative = value < 0;
    const uint64_t size = negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    int top = 63;
    while ((size >> top) == 0) --top;
    int exponent = top;
    uint64_t mantissa;
    if (top <= 52) {
      mantissa = size << (52 - top);
    } else {
      const int shift = top - 52;
      const uint64_t rest = size & ((uint64_t{1} << shift) - 1);
      const uint64_t half = uint64_t{1} << (shift - 1);
      mantissa = size >> shift;
      if (rest > half || (rest == half && (mantissa & 1) != 0)) {
        ++mantissa;
        if ((mantissa >> 53) != 0) {
          mantissa >>= 1;
          ++exponent;
        }
      }
    }
    bits = (static_cast<uint64_t>(negative) << 63) | (static_cast<uint64_t>(exponent + 1023) << 52) |
           (mantissa & ((uint64_t{1} << 52) - 1));
  }
  double result;
  __builtin_memcpy(&result, &bits, sizeof result);
  return result;
}
