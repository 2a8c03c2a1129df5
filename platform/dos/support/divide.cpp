// 64-bit division for the 16-bit build: the compiler calls these helpers
// for every 64-bit / and %, and no support library exists for this target.
// Built outside link-time optimisation, so calls the compiler makes on its
// own still find them. Plain shift-and-subtract, small rather than fast:
// the viewer divides 64-bit numbers only for number texts and conversions.
#include <cstdint>

namespace {

uint64_t divideUnsigned(uint64_t dividend, uint64_t divisor, uint64_t* remainder) {
  if (divisor == 0) {
    // What the processor does for a 32-bit division by zero.
    asm volatile("int $0");
  }
  // The dividend shifts out at the top as the quotient's bits shift in.
  uint64_t quotient = dividend;
  uint64_t rest = 0;
  for (int bit = 0; bit < 64; ++bit) {
    const bool carry = (rest >> 63) != 0;  // the shifted rest passes 2^64: above any divisor
    rest = (rest << 1) | (quotient >> 63);
    quotient <<= 1;
    if (carry || rest >= divisor) {
      rest -= divisor;
      quotient |= 1;
    }
  }
  if (remainder != nullptr) *remainder = rest;
  return quotient;
}

uint64_t magnitude(int64_t v) { return v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v); }

}  // namespace

extern "C" {

uint64_t __udivdi3(uint64_t a, uint64_t b) { return divideUnsigned(a, b, nullptr); }

uint64_t __umoddi3(uint64_t a, uint64_t b) {
  uint64_t rest;
  divideUnsigned(a, b, &rest);
  return rest;
}

uint64_t __udivmoddi4(uint64_t a, uint64_t b, uint64_t* rest) { return divideUnsigned(a, b, rest); }

// Signed: the quotient truncates toward zero, the remainder takes the
// dividend's sign.
int64_t __divdi3(int64_t a, int64_t b) {
  const uint64_t q = divideUnsigned(magnitude(a), magnitude(b), nullptr);
  return (a < 0) != (b < 0) ? static_cast<int64_t>(0 - q) : static_cast<int64_t>(q);
}

int64_t __moddi3(int64_t a, int64_t b) {
  uint64_t rest;
  divideUnsigned(magnitude(a), magnitude(b), &rest);
  return a < 0 ? static_cast<int64_t>(0 - rest) : static_cast<int64_t>(rest);
}

int64_t __divmoddi4(int64_t a, int64_t b, int64_t* rest) {
  const int64_t q = __divdi3(a, b);
  *rest = a - q * b;
  return q;
}

}  // extern "C"
