// The code page table: every byte shows as a printable character.
#include "platform/shared/cp437.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace platform::cp437;

TEST(CodePage437, EveryByteIsAPrintableCharacterOfItsOwn) {
  std::set<uint16_t> seen;
  for (int b = 1; b < 256; ++b) {
    uint16_t c = kUnicode[b];
    EXPECT_FALSE(c < 0x20 || c == 0x7F || (c >= 0x80 && c <= 0x9F)) << "byte " << b;
    EXPECT_TRUE(seen.insert(c).second) << "byte " << b << " shares its character";
  }
  EXPECT_EQ(kUnicode[0], ' ');
  EXPECT_EQ(kUnicode[1], 0x263A);
  EXPECT_EQ(kUnicode[127], 0x2302);
  EXPECT_EQ(kUnicode[205], 0x2550);
  EXPECT_EQ(kUnicode[219], 0x2588);
}

TEST(CodePage437, StandInsArePrintableAscii) {
  for (int b = 0; b < 256; ++b) {
    EXPECT_GE(kAsciiStandIn[b], 0x20) << "byte " << b;
    EXPECT_LE(kAsciiStandIn[b], 0x7E) << "byte " << b;
    if (b >= 0x20 && b < 0x7F) {
      EXPECT_EQ(kAsciiStandIn[b], b);
    }
  }
}

TEST(CodePage437, KeysTypedAsUnicodeFindTheirByte) {
  for (int b = 128; b < 256; ++b) EXPECT_EQ(upperByteFor(kUnicode[b]), b);
  EXPECT_EQ(upperByteFor(0x20AC), -1);  // the euro sign is not in the code page
  EXPECT_EQ(upperByteFor('A'), -1);
}

}  // namespace
