// The DOS build's 64-bit whole number to double conversion, compiled for
// the host and called directly, against the machine's own conversion
// (round to nearest, ties to even).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

extern "C" double __floatdidf(int64_t value);

namespace {

TEST(DosIntToDouble, AgreesWithTheMachineBitForBit) {
  const int64_t values[] = {0, 1, -1, 2, 3, 10, 100, 12345, -98765, 4503599627370496LL, 9007199254740992LL,
                            9007199254740993LL,  // a tie: to the even neighbour below
                            9007199254740995LL,  // a tie: to the even neighbour above
                            9007199254740997LL, (int64_t{1} << 62) + 12345, -(int64_t{1} << 62) - 7,
                            INT64_MAX, INT64_MIN, INT64_MIN + 1, 0x7FFFFFFFFFFFFC00LL, 0x7FFFFFFFFFFFFDFFLL};
  for (int64_t v : values) {
    SCOPED_TRACE(testing::Message() << v);
    const double ours = __floatdidf(v);
    const double machine = static_cast<double>(v);
    EXPECT_EQ(0, std::memcmp(&ours, &machine, sizeof ours));
  }
}

}  // namespace
