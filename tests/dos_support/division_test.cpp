// The DOS build's 64-bit division helpers, compiled for the host and called
// directly (the host's own 64-bit division needs none of them).
#include <gtest/gtest.h>

#include <cstdint>

extern "C" {
uint64_t __udivdi3(uint64_t a, uint64_t b);
uint64_t __umoddi3(uint64_t a, uint64_t b);
uint64_t __udivmoddi4(uint64_t a, uint64_t b, uint64_t* rest);
int64_t __divdi3(int64_t a, int64_t b);
int64_t __moddi3(int64_t a, int64_t b);
int64_t __divmoddi4(int64_t a, int64_t b, int64_t* rest);
}

namespace {

TEST(DosDivision, UnsignedAgreesWithTheMachine) {
  const uint64_t values[] = {0, 1, 2, 3, 7, 10, 127, 128, 1000000007, 0xFFFFFFFFu, 0x100000000u,
                             0x123456789ABCDEFull, 10000000000000000000ull, 0x8000000000000000ull,
                             0xFFFFFFFFFFFFFFFFull, 0xFFFFFFFFFFFFFFFEull, 0x8000000000000001ull};
  for (uint64_t a : values) {
    for (uint64_t b : values) {
      if (b == 0) continue;
      SCOPED_TRACE(testing::Message() << a << " / " << b);
      EXPECT_EQ(__udivdi3(a, b), a / b);
      EXPECT_EQ(__umoddi3(a, b), a % b);
      uint64_t rest = 0;
      EXPECT_EQ(__udivmoddi4(a, b, &rest), a / b);
      EXPECT_EQ(rest, a % b);
    }
  }
}

TEST(DosDivision, SignedTruncatesTowardZero) {
  const int64_t values[] = {0, 1, -1, 7, -7, 2, -2, 45000, -45000, INT64_MAX, INT64_MIN + 1, 1000000000000LL};
  for (int64_t a : values) {
    for (int64_t b : values) {
      if (b == 0) continue;
      SCOPED_TRACE(testing::Message() << a << " / " << b);
      EXPECT_EQ(__divdi3(a, b), a / b);
      EXPECT_EQ(__moddi3(a, b), a % b);
      int64_t rest = 0;
      EXPECT_EQ(__divmoddi4(a, b, &rest), a / b);
      EXPECT_EQ(rest, a % b);
    }
  }
}

}  // namespace
