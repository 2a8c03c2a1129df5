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
