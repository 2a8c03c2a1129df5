// Pattern formatting: every result compared as an exact string, shown
// between « » so that blanks are visible.
#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "runtime/console.h"
#include "runtime/failure.h"
#include "runtime/format.h"
#include "tests/console/console_harness.h"

namespace {

using consoletest::kNoFailure;
using consoletest::runInProgram;
using consoletest::shown;
using consoletest::toText;

// An item that owns its text, turned into rt::FormatItem when formatting.
struct Item {
  bool isText;
  double number;
  std::string text;
};
Item num(double v) { return Item{false, v, ""}; }
Item txt(std::string s) { return Item{true, 0.0, std::move(s)}; }

struct Formatted {
  int failure;
  std::string text;
};

Formatted format(const std::string& pattern, const std::vector<Item>& items) {
  auto buffer = std::make_unique<rt::LongTextBuffer>();
  std::vector<rt::FormatItem> formatItems;
  for (const Item& item : items) {
    formatItems.push_back(item.isText ? rt::FormatItem::txt(toText(item.text))
                                      : rt::FormatItem::num(item.number));
  }
  buffer->length = -1;
  int failure = runInProgram([&] {
    rt::formatToBuffer(toText(pattern), formatItems.data(), static_cast<int>(formatItems.size()),
                       *buffer);
  });
  if (failure != kNoFailure) return {failure, ""};
  return {failure, std::string(reinterpret_cast<const char*>(buffer->bytes), buffer->length)};
}

struct PatternCase {
  const char* name;
  std::string pattern;
  std::vector<Item> items;
  std::string expected;
};

class Pattern : public ::testing::TestWithParam<PatternCase> {};

TEST_P(Pattern, PrintsExactly) {
  const PatternCase& c = GetParam();
  Formatted got = format(c.pattern, c.items);
  ASSERT_EQ(got.failure, kNoFailure) << c.name << ": pattern " << shown(c.pattern);
  EXPECT_EQ(shown(got.text), shown(c.expected)) << c.name << ": pattern " << shown(c.pattern);
}

std::string caseName(const char* text) {
  std::string name;
  for (const char* p = text; *p != '\0'; ++p) {
    name.push_back(std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_');
  }
  return name;
}

std::string patternName(const ::testing::TestParamInfo<PatternCase>& info) {
  return caseName(info.param.name);
}

const char* const kSearching = "Searching line ######, _,###% completed";
const std::string kLastArea = "Last area found : \\" + std::string(55, ' ') + "\\";
const std::string kSeventyName =
    "Area with a long name that goes on and on and on past the field's width";

INSTANTIATE_TEST_SUITE_P(
    ProgramPatterns, Pattern,
    ::testing::Values(
        PatternCase{"progress line", kSearching, {num(1234), num(56)},
                    "Searching line   1,234 , 56% completed"},
        PatternCase{"progress line at zero", kSearching, {num(0), num(0)},
                    "Searching line       0 ,  0% completed"},
        PatternCase{"progress line full", kSearching, {num(123456), num(100)},
                    "Searching line 123,456 ,100% completed"},
        PatternCase{"progress line grows", kSearching, {num(1234567), num(100)},
                    "Searching line %1,234,567 ,100% completed"},
        PatternCase{"area count", "Currently found #### area's", {num(7)}, "Currently found    7 area's"},
        PatternCase{"short area name filled to 57", kLastArea, {txt("ABCDE")},
                    "Last area found : ABCDE" + std::string(52, ' ')},
        PatternCase{"long area name cut to 57", kLastArea, {txt(kSeventyName)},
                    "Last area found : " + kSeventyName.substr(0, 57)},
        PatternCase{"blank framed number", " ### ", {num(100)}, " 100 "},
        PatternCase{"whole text field", "Converting & to ALLFILES.EXE", {txt("KLOVE.LST")},
                    "Converting KLOVE.LST to ALLFILES.EXE"},
        PatternCase{"negative half", "##", {num(-2.5)}, "-3"},
        PatternCase{"positive half", "##", {num(2.5)}, " 3"}),
    patternName);

INSTANTIATE_TEST_SUITE_P(
    Rounding, Pattern,
    ::testing::Values(
        PatternCase{"half up in the decimals", "##.##", {num(0.125)}, " 0.13"},
        PatternCase{"negative half in the decimals", "##.##", {num(-0.125)}, "-0.13"},
        PatternCase{"below half stays", "#.#", {num(0.04)}, "0.0"},
        PatternCase{"half of the first decimal", "#.#", {num(0.05)}, "0.1"},
        PatternCase{"a decimal as written, not its binary neighbour", "#.##", {num(1.005)}, "1.01"},
        PatternCase{"another binary neighbour below the half", "#.##", {num(0.285)}, "0.29"},
        PatternCase{"a sum shows as its decimal", "#.################", {num(0.1 + 0.2)},
                    "0.3000000000000000"},
        PatternCase{"3.5 goes up", "#", {num(3.5)}, "4"},
        PatternCase{"4.5 goes up too, not to even", "#", {num(4.5)}, "5"},
        PatternCase{"carry through nines", "##.#", {num(9.96)}, "10.0"},
        PatternCase{"carry into a new position", "##", {num(99.5)}, "%100"},
        PatternCase{"carry into the decimal field's width", "#.#", {num(9.96)}, "%10.0"},
        PatternCase{"decimals added as zeros", "###.###", {num(2)}, "  2.000"},
        PatternCase{"a whole field drops the fraction", "###", {num(12.4)}, " 12"},
        PatternCase{"a tiny negative rounds to an unsigned zero", "##.##", {num(-0.001)}, " 0.00"},
        PatternCase{"negative zero shows as zero", "###", {num(-0.0)}, "  0"},
        PatternCase{"the smallest double", "#.##", {num(5e-324)}, "0.00"},
        PatternCase{"a large whole double keeps every digit", "########################",
                    {num(1152921504606846976.0)}, "     1152921504606846976"},
        PatternCase{"a 16-bit integer", "######", {num(-32768)}, "-32768"}));

INSTANTIATE_TEST_SUITE_P(
    LeadingZero, Pattern,
    ::testing::Values(PatternCase{"zero in three positions", "###", {num(0)}, "  0"},
                      PatternCase{"a fraction gets a zero before the point", "#.##", {num(0.5)}, "0.50"},
                      PatternCase{"no free position, no zero", ".##", {num(0.5)}, ".50"},
                      PatternCase{"a negative fraction with room", "##.##", {num(-0.5)}, "-0.50"},
                      PatternCase{"a negative fraction filling the field", "#.##", {num(-0.5)}, "-.50"},
                      PatternCase{"a negative fraction without integer positions", ".##", {num(-0.5)},
                                  "%-.50"},
                      PatternCase{"a fraction rounding to a whole one", "#.#", {num(0.96)}, "1.0"},
                      PatternCase{"a fraction in a whole field", "##", {num(0.4)}, " 0"},
                      PatternCase{"a small negative in one position", "#", {num(-0.4)}, "0"}));

INSTANTIATE_TEST_SUITE_P(
    Separators, Pattern,
    ::testing::Values(PatternCase{"one group", "#,###", {num(1234)}, "1,234"},
                      PatternCase{"a free position", "##,###", {num(1234)}, " 1,234"},
                      PatternCase{"no separator below 1000", "#,###", {num(999)}, "  999"},
                      PatternCase{"two groups", "#,###,###", {num(1234567)}, "1,234,567"},
                      PatternCase{"one comma anywhere in the field", "#########,", {num(1234567)}, " 1,234,567"},
                      PatternCase{"negative with separators", "######,", {num(-1234)}, " -1,234"},
                      PatternCase{"separators with decimals", "##,##.##", {num(1234.5)}, "1,234.50"},
                      PatternCase{"separators need room too", "####,", {num(12345)}, "%12,345"},
                      PatternCase{"a comma after the decimals is literal", "##.##,", {num(1.5)}, " 1.50,"},
                      PatternCase{"a comma after a comma is literal", "##,,#", {num(12), num(3)}, " 12,3"},
                      PatternCase{"a comma before the field is literal", ",##", {num(5)}, ", 5"}));

INSTANTIATE_TEST_SUITE_P(
    Overflow, Pattern,
    ::testing::Values(PatternCase{"one too many", "##", {num(123)}, "%123"},
                      PatternCase{"four too many", "##", {num(123456)}, "%123456"},
                      PatternCase{"sign position too many", "##", {num(-12)}, "%-12"},
                      PatternCase{"five too many: exponent form", "##", {num(1234567)}, "%1.2E+06"},
                      PatternCase{"exponent form rounds", "###", {num(12345678)}, "%1.23E+07"},
                      PatternCase{"exponent form with one digit", "#", {num(-123456)}, "%-1E+05"},
                      PatternCase{"exponent form counts the decimals", "##.##", {num(1234567.891)},
                                  "%1.235E+06"},
                      PatternCase{"exponent of three digits", "##", {num(1e300)}, "%1.0E+300"},
                      PatternCase{"grown field keeps its decimals", "#.##", {num(-12.345)}, "%-12.35"}));

INSTANTIATE_TEST_SUITE_P(
    LiteralsAndEscapes, Pattern,
    ::testing::Values(PatternCase{"a point not before # is literal", "ALLFILES.EXE ##", {num(3)},
                                  "ALLFILES.EXE  3"},
                      PatternCase{"a point after the field is literal", "##.", {num(5)}, " 5."},
                      PatternCase{"a point before # starts a field", "x.##", {num(0.25)}, "x.25"},
                      PatternCase{"escaped #", "_##", {num(5)}, "#5"},
                      PatternCase{"escaped &", "_&&", {txt("x")}, "&x"},
                      PatternCase{"escaped escape", "__##", {num(5)}, "_ 5"},
                      PatternCase{"escaped backslash", "_\\&", {txt("ab")}, "\\ab"},
                      PatternCase{"escaped comma after a field", "##_,", {num(5)}, " 5,"},
                      PatternCase{"a _ at the very end is literal", "##_", {num(5)}, " 5_"},
                      PatternCase{"other characters pass through", "(%$*!+-) #", {num(1)}, "(%$*!+-) 1"}));

INSTANTIATE_TEST_SUITE_P(
    TextFields, Pattern,
    ::testing::Values(PatternCase{"two backslashes are two wide", "[\\\\]", {txt("abc")}, "[ab]"},
                      PatternCase{"filled with blanks", "[\\ \\]", {txt("a")}, "[a  ]"},
                      PatternCase{"an empty text fills the field", "[\\  \\]", {txt("")}, "[    ]"},
                      PatternCase{"whole text", "[&]", {txt("any length at all")}, "[any length at all]"},
                      PatternCase{"empty whole text", "[&]", {txt("")}, "[]"},
                      PatternCase{"no closing backslash: literal", "\\ x&", {txt("y")}, "\\ xy"},
                      PatternCase{"a lone backslash at the end", "&\\", {txt("y")}, "y\\"},
                      PatternCase{"bytes of any value", "<&>", {txt(std::string("\0\xff\r", 3))},
                                  std::string("<\0\xff\r>", 5)}));

INSTANTIATE_TEST_SUITE_P(
    ScanPosition, Pattern,
    ::testing::Values(PatternCase{"items fill the fields in turn", "# and #!", {num(1), num(2)}, "1 and 2!"},
                      PatternCase{"the pattern starts again after its end", "<#>", {num(1), num(2), num(3)},
                                  "<1><2><3>"},
                      PatternCase{"literals after the last field follow each item", "## items",
                                  {num(1), num(2)}, " 1 items 2 items"},
                      PatternCase{"the scan stops at the next field", "[#] [#] end", {num(1)}, "[1] ["},
                      PatternCase{"mixed kinds", "& has ### files", {txt("A"), num(12)}, "A has  12 files"},
                      PatternCase{"fields right after each other", "##&#", {num(1), txt("x"), num(2)}, " 1x2"},
                      PatternCase{"no items writes nothing", "abc ##", {}, ""}));

struct ErrorCase {
  const char* name;
  std::string pattern;
  std::vector<Item> items;
  int failure;
};

std::string errorName(const ::testing::TestParamInfo<ErrorCase>& info) {
  return caseName(info.param.name);
}

class PatternError : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(PatternError, RaisesItsFailureCode) {
  const ErrorCase& c = GetParam();
  Formatted got = format(c.pattern, c.items);
  EXPECT_EQ(got.failure, c.failure) << c.name << ": pattern " << shown(c.pattern);
}

INSTANTIATE_TEST_SUITE_P(
    Errors, PatternError,
    ::testing::Values(
        ErrorCase{"no field at all", "no fields here", {num(1)}, rt::kArgumentOutOfRange},
        ErrorCase{"empty pattern", "", {num(1)}, rt::kArgumentOutOfRange},
        ErrorCase{"only escaped fields", "_#_&_\\\\", {num(1)}, rt::kArgumentOutOfRange},
        ErrorCase{"a point without digits is no field", "1.5", {num(1)}, rt::kArgumentOutOfRange},
        ErrorCase{"an unclosed backslash is no field", "\\  ", {txt("a")}, rt::kArgumentOutOfRange},
        ErrorCase{"text into a numeric field", "###", {txt("12")}, rt::kTypeMismatch},
        ErrorCase{"number into a whole text field", "&", {num(1)}, rt::kTypeMismatch},
        ErrorCase{"number into a fixed text field", "\\ \\", {num(1)}, rt::kTypeMismatch},
        ErrorCase{"mismatch on a later item", "## &", {num(1), num(2)}, rt::kTypeMismatch},
        ErrorCase{"25 integer positions", std::string(25, '#'), {num(1)}, rt::kArgumentOutOfRange},
        ErrorCase{"24 positions and a separator", std::string(24, '#') + ",", {num(1)},
                  rt::kArgumentOutOfRange},
        ErrorCase{"12 + point + 12", std::string(12, '#') + "." + std::string(12, '#'), {num(1)},
                  rt::kArgumentOutOfRange},
        ErrorCase{"not a number", "###", {num(__builtin_nan(""))}, rt::kOverflow},
        ErrorCase{"infinity", "###", {num(__builtin_inf())}, rt::kOverflow}),
    errorName);

TEST(PatternLimits, FieldsOf24PositionsAreAccepted) {
  EXPECT_EQ(format(std::string(24, '#'), {num(1)}).text, std::string(23, ' ') + "1");
  EXPECT_EQ(format(std::string(12, '#') + "." + std::string(11, '#'), {num(1)}).text,
            std::string(11, ' ') + "1." + std::string(11, '0'));
  EXPECT_EQ(format(std::string(22, '#') + ",", {num(1234)}).text, std::string(18, ' ') + "1,234");
}

TEST(PatternLimits, AResultLongerThanATextIsFailure5) {
  std::vector<Item> items(2, txt(std::string(20000, 'x')));
  EXPECT_EQ(format("&", items).failure, rt::kArgumentOutOfRange);
}

TEST(PatternTextItems, AnEmptyTextWithoutBytesFillsItsField) {
  auto buffer = std::make_unique<rt::LongTextBuffer>();
  ASSERT_EQ(runInProgram([&] {
              rt::FormatItem items[] = {rt::FormatItem::txt(rt::Text{}), rt::FormatItem::txt(rt::Text{})};
              rt::formatToBuffer(rt::lit("[&|\\ \\]"), items, 2, *buffer);
            }),
            kNoFailure);
  EXPECT_EQ(shown(consoletest::toString(buffer->view())), shown("[|   ]"));
}

// formatWithPattern writes at the cursor without a line end in front.
TEST(PatternOutput, WritesAtTheCursorWithoutWrappingFirst) {
  ASSERT_EQ(runInProgram([] {
              rt::setCursor(3, 75);
              rt::formatWithPattern(rt::lit("<#########>"), rt::FormatItem::num(42));
            }),
            kNoFailure);
  EXPECT_EQ(consoletest::rowTrimmed(3), std::string(74, ' ') + "<");
  EXPECT_EQ(consoletest::rowTrimmed(4), "  42>");
  EXPECT_EQ(rt::cursorRow(), 4);
  EXPECT_EQ(rt::cursorColumn(), 6);
}

TEST(PatternOutput, EndsWithALineEndWhenAsked) {
  ASSERT_EQ(runInProgram([] {
              rt::setColour(14, 1);
              rt::setCursor(5, 1);
              rt::FormatItem items[] = {rt::FormatItem::num(1234), rt::FormatItem::num(56)};
              rt::formatWithPattern(rt::cstr(kSearching), items, 2, true);
            }),
            kNoFailure);
  EXPECT_EQ(consoletest::rowTrimmed(5), "Searching line   1,234 , 56% completed");
  EXPECT_EQ(consoletest::attributeAt(5, 1), 0x1E);
  EXPECT_EQ(rt::cursorRow(), 6);
  EXPECT_EQ(rt::cursorColumn(), 1);
}

}  // namespace
