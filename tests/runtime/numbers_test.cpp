// Roundings, division, number texts and the value at the start of a line.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "runtime/failure.h"
#include "runtime/numbers.h"
#include "tests/runtime/runtime_support.h"

namespace {

using rtest::failureOf;
using rtest::str;
using rtest::txt;

rt::LongTextBuffer buffer;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(ToInt, HalvesGoToTheEvenNeighbour) {
  struct Case {
    double value;
    int32_t whole;
  };
  const Case cases[] = {
      {2.5, 2},       {3.5, 4},       {-2.5, -2},       {-3.5, -4},      {0.5, 0},          {-0.5, 0},
      {1.5, 2},       {2.4999, 2},    {2.5001, 3},      {-2.5001, -3},   {0.0, 0},          {7.0, 7},
      {32767.4, 32767}, {-32768.5, -32768}, {45127.0 / 128, 353},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    int32_t got32 = 0;
    int16_t got16 = 0;
    EXPECT_EQ(failureOf([&] {
                got32 = rt::toInt32(c.value);
                got16 = rt::toInt16(c.value);
              }),
              0);
    EXPECT_EQ(got32, c.whole);
    EXPECT_EQ(got16, c.whole);
  }
}

TEST(ToInt, OutsideTheRangeIsFailure6) {
  for (double v : {32767.5, 32768.0, -32768.6, -40000.0, kNaN, kInf, -kInf, 1e300}) {
    SCOPED_TRACE(v);
    EXPECT_EQ(failureOf([&] { rt::toInt16(v); }), rt::kOverflow);
  }
  for (double v : {2147483647.5, 2147483648.0, -2147483648.6, -2147483649.0, kNaN, kInf, -1e19}) {
    SCOPED_TRACE(v);
    EXPECT_EQ(failureOf([&] { rt::toInt32(v); }), rt::kOverflow);
  }
  int32_t edge = 0;
  EXPECT_EQ(failureOf([&] { edge = rt::toInt32(-2147483648.5); }), 0);
  EXPECT_EQ(edge, INT32_MIN);
  EXPECT_EQ(failureOf([&] { edge = rt::toInt32(2147483646.5); }), 0);
  EXPECT_EQ(edge, 2147483646);
}

TEST(WholeParts, FloorAndTruncate) {
  struct Case {
    double value, floor, truncated;
  };
  const Case cases[] = {{1.5, 1, 1}, {-1.5, -2, -1}, {-2.0, -2, -2}, {0.25, 0, 0}, {-0.25, -1, -0.0},
                        {1e17, 1e17, 1e17}, {-4503599627370497.0, -4503599627370497.0, -4503599627370497.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(rt::floorWhole(c.value), c.floor);
    EXPECT_EQ(rt::truncateWhole(c.value), c.truncated);
  }
  EXPECT_TRUE(std::isnan(rt::floorWhole(kNaN)));
}

TEST(Divide32, TruncatesTowardZero) {
  int32_t q[4] = {};
  EXPECT_EQ(failureOf([&] {
              q[0] = rt::divide32(7, 2);
              q[1] = rt::divide32(-7, 2);
              q[2] = rt::divide32(7, -2);
              q[3] = rt::divide32(INT32_MIN, 1);
            }),
            0);
  EXPECT_EQ(q[0], 3);
  EXPECT_EQ(q[1], -3);
  EXPECT_EQ(q[2], -3);
  EXPECT_EQ(q[3], INT32_MIN);
  EXPECT_EQ(failureOf([] { rt::divide32(1, 0); }), rt::kDivisionByZero);
  EXPECT_EQ(failureOf([] { rt::divide32(INT32_MIN, -1); }), rt::kOverflow);
}

TEST(NumberText, PlainAndStandardForms) {
  struct Case {
    int64_t value;
    std::string plain, standard;
  };
  const Case cases[] = {
      {45000, "45000", " 45000 "},
      {53, "53", " 53 "},
      {0, "0", " 0 "},
      {-7, "-7", "-7 "},
      {INT64_MIN, "-9223372036854775808", "-9223372036854775808 "},
      {INT64_MAX, "9223372036854775807", " 9223372036854775807 "},
      {INT32_MIN, "-2147483648", "-2147483648 "},
      {INT32_MAX, "2147483647", " 2147483647 "},
  };
  for (const Case& c : cases) {
    std::string plain, standard;
    EXPECT_EQ(failureOf([&] {
                rt::assign(buffer, rt::lit("="));
                rt::appendPlainNumber(buffer, c.value);
                plain = str(buffer.view());
                buffer.clear();
                rt::appendStandardNumber(buffer, c.value);
                standard = str(buffer.view());
              }),
              0);
    EXPECT_EQ(plain, "=" + c.plain);
    EXPECT_EQ(standard, c.standard);
    if (c.value >= INT32_MIN && c.value <= INT32_MAX) {  // the 32-bit form writes the same
      EXPECT_EQ(failureOf([&] {
                  buffer.clear();
                  rt::appendStandardNumber(buffer, static_cast<int32_t>(c.value));
                  standard = str(buffer.view());
                }),
                0);
      EXPECT_EQ(standard, c.standard);
    }
    uint8_t small[rt::kPlainNumberBytes];
    const int length = rt::plainNumberText(c.value, small);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(small), static_cast<size_t>(length)), c.plain);
  }
}

TEST(LeadingValue, NumberAtTheStartOfALine) {
  struct Case {
    std::string line;
    double value;
  };
  const Case cases[] = {
      {"45000", 45000},
      {"0045128", 45128},
      {"  -12.5xyz", -12.5},
      {"\t\n 7", 7},
      {"+.5", 0.5},
      {"12.", 12},
      {"1E3", 1000},
      {"2.5e-1", 0.25},
      {"1.5D2", 150},
      {"3E", 3},
      {"3E+", 3},
      {"7 8", 7},
      {"2147483647 ", 2147483647},
      {"98765432109876543210", 98765432109876543210.0},
      {"1e-400", 0},
      {"abc", 0},
      {"", 0},
      {".", 0},
      {"-", 0},
      {"\r5", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    double got = -1;
    EXPECT_EQ(failureOf([&] { got = rt::leadingValue(txt(c.line)); }), 0);
    EXPECT_DOUBLE_EQ(got, c.value);
  }
  EXPECT_EQ(failureOf([] { rt::leadingValue(rt::lit("1E999")); }), rt::kOverflow);
}

}  // namespace

namespace {

// The whole-number path (what the viewer uses) against the double path on
// the same written numbers: where a double holds the value exactly, both
// give the same whole number and the same failures.
TEST(DecimalNumbers, AgreeWithTheDoublePathOnExactValues) {
  const char* lines[] = {
      "2.5",        "3.5",         "-2.5",       "-3.5",        "0.5",          "-0.5",       "1.5",
      "2.4999",     "2.5001",      "-2.5001",    "0",           "7",            "32767.4",    "-32768.5",
      "352.5546875", "45000",      "0045128",    "  -12.5xyz",  "\t\n 7",       "+.5",        "12.",
      "1E3",        "2.5e-1",      "1.5D2",      "3E",          "3E+",          "7 8",        "2147483647 ",
      "1e-400",     "abc",         "",           ".",           "-",            "\r5",        "-2147483648.5",
      "2147483646.5", "2147483647.5", "2147483648", "-2147483648.6", "-2147483649", "-1e19", "1e300",
      "98765432109876543210", "0.000000000000000000000000000001", "-0", "4512.85e1", "1E9", "1E10",
      "4294967296", "4294967295.5", "0.49999999999999994"};
  for (const char* line : lines) {
    SCOPED_TRACE(line);
    int32_t viaDouble = 0, viaDecimal = 0;
    const int doubleFailure = failureOf([&] { viaDouble = rt::toInt32(rt::leadingValue(txt(line))); });
    const int decimalFailure = failureOf([&] { viaDecimal = rt::toInt32(rt::leadingDecimal(txt(line))); });
    EXPECT_EQ(decimalFailure, doubleFailure);
    EXPECT_EQ(viaDecimal, viaDouble);
  }
}

TEST(DecimalNumbers, ExactWhereADoubleWouldRound) {
  struct Case {
    const char* line;
    int32_t rounded;  // toInt32
    int32_t whole;    // wholeValueOr(.., -99): -99 when not a whole number
  };
  const Case cases[] = {
      {"45127.49999999999999", 45127, -99},  // a double rounds it to 45127.5 and then to 45128
      {"2.000000000000000001", 2, -99},      // a double makes it 2
      {"2.500000000000000001", 3, -99},      // 19 digits, all kept: above the half (a double: 2.5, so 2)
      {"2.5000000000000000001", 2, -99},     // the 20th digit is not kept: a half, to the even 2
      {"-0.05", 0, -99},
      {"0.0", 0, 0},
      {"2.0", 2, 2},
      {"20e-1", 2, 2},
      {"1500", 1500, 1500},
      {"-7", -7, -7},
      {"0.5", 0, -99},
      {"1e-400", 0, -99},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    int32_t whole = 0;
    EXPECT_EQ(failureOf([&] { whole = rt::wholeValueOr(rt::leadingDecimal(txt(c.line)), -99); }), 0);
    EXPECT_EQ(whole, c.whole);
    int32_t rounded = 0;
    EXPECT_EQ(failureOf([&] { rounded = rt::toInt32(rt::leadingDecimal(txt(c.line))); }), 0);
    EXPECT_EQ(rounded, c.rounded);
  }
}

TEST(DecimalNumbers, BeyondTheLargestDoubleIsFailure6) {
  for (const char* line : {"1E999", "1e309", "1.7976931348623159e308", "0.0001e401", "-2e308"}) {
    SCOPED_TRACE(line);
    EXPECT_EQ(failureOf([&] { rt::leadingDecimal(txt(line)); }), rt::kOverflow);
  }
  for (const char* line : {"1.7976931348623157e308", "9e307", "1e-999999"}) {
    SCOPED_TRACE(line);
    EXPECT_EQ(failureOf([&] { rt::leadingDecimal(txt(line)); }), 0);
  }
}

}  // namespace
