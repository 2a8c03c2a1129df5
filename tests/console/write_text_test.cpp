// writeText and writeTextUnwrapped: where characters land, where the cursor
// ends, the pending column 81, the line end put in front, and scrolling.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <utility>
#include <vector>

#include "runtime/console.h"
#include "tests/console/console_harness.h"

namespace {

using consoletest::rowTrimmed;
using consoletest::runInProgram;
using consoletest::shown;
using consoletest::toText;

struct WriteCase {
  const char* name;
  int row, column;  // cursor before the write
  std::string text;
  bool lineEnd;
  bool unwrapped;
  int wantRow, wantColumn;
  std::vector<std::pair<int, std::string>> rows;  // row and its text, trailing blanks dropped
};

std::string repeat(char c, int n) { return std::string(n, c); }
std::string digits(int n) {  // "1234567890123..." so positions are visible
  std::string s;
  for (int i = 1; i <= n; ++i) s.push_back(static_cast<char>('0' + i % 10));
  return s;
}

const std::vector<WriteCase>& writeCases() {
  static const std::vector<WriteCase> cases = {
      {"plain text moves the cursor", 1, 1, "hello", false, false, 1, 6, {{1, "hello"}}},
      {"line end after the text", 3, 5, "ab", true, false, 4, 1, {{3, "    ab"}, {4, ""}}},
      {"80 characters leave the cursor pending in column 81", 2, 1, digits(80), false, false, 2,
       81, {{2, digits(80)}, {3, ""}}},
      {"a line end at column 81 is one line end", 2, 1, digits(80), true, false, 3, 1,
       {{2, digits(80)}, {3, ""}}},
      {"81 characters from column 1: no line end in front", 1, 1, digits(81), false, false, 2, 2,
       {{1, digits(80)}, {2, "1"}}},
      {"too long for the rest of the row: line end first", 5, 75, "1234567", false, false, 6, 8,
       {{5, ""}, {6, "1234567"}}},
      {"exactly the rest of the row fits", 5, 75, "123456", false, false, 5, 81,
       {{5, repeat(' ', 74) + "123456"}, {6, ""}}},
      {"unwrapped: no line end in front, the text runs on", 5, 75, "1234567", false, true, 6, 2,
       {{5, repeat(' ', 74) + "123456"}, {6, "7"}}},
      {"the last column leaves the cursor pending", 7, 80, "x", false, false, 7, 81, {{7, repeat(' ', 79) + "x"}}},
      {"a character at column 81 first moves on", 7, 80, "xy", false, true, 8, 2,
       {{7, repeat(' ', 79) + "x"}, {8, "y"}}},
      {"row 25 filled to column 80 does not scroll", 25, 1, digits(80), false, false, 25, 81,
       {{25, digits(80)}, {24, ""}}},
      {"tab from column 1 goes to column 9", 1, 1, "\tx", false, false, 1, 10, {{1, "        x"}}},
      {"tab from column 5 goes to column 9", 1, 5, "\tx", false, false, 1, 10, {{1, "        x"}}},
      {"tab from column 9 goes to column 17", 1, 9, "\t", false, false, 1, 17, {}},
      {"tab from column 80 leaves the cursor pending", 1, 80, "\t", false, true, 1, 81, {}},
      {"tab from column 73 blanks to the end of the row", 1, 73, "\tz", false, true, 2, 2, {{1, ""}, {2, "z"}}},
      {"tab blanks over what was there", 1, 1, "abcdefgh\r\x0b\t", false, true, 1, 9, {{1, ""}}},
      {"LF is a line end", 1, 1, "ab\ncd", false, false, 2, 3, {{1, "ab"}, {2, "cd"}}},
      {"CR is a line end", 1, 1, "ab\rcd", false, false, 2, 3, {{1, "ab"}, {2, "cd"}}},
      {"CR LF is two line ends", 1, 1, "ab\r\ncd", false, false, 3, 3, {{1, "ab"}, {2, ""}, {3, "cd"}}},
      {"code 11 sends the cursor home", 6, 6, "\x0bq", false, false, 1, 2, {{1, "q"}}},
      {"code 28 moves right", 3, 3, "\x1c" "a", false, false, 3, 5, {{3, "   a"}}},
      {"code 29 moves left", 3, 3, "\x1d" "a", false, false, 3, 3, {{3, " a"}}},
      {"code 30 moves up", 3, 3, "\x1e" "a", false, false, 2, 4, {{2, "  a"}}},
      {"code 31 moves down", 3, 3, "\x1f" "a", false, false, 4, 4, {{4, "  a"}}},
      {"right stops at column 80", 3, 80, "\x1c\x1c", false, true, 3, 80, {}},
      {"left stops at column 1", 3, 1, "\x1d", false, false, 3, 1, {}},
      {"up stops at row 1", 1, 4, "\x1e", false, false, 1, 4, {}},
      {"down stops at row 25 and never scrolls", 25, 4, "\x1f", false, false, 25, 4, {}},
      {"a move from the pending column starts at column 80", 3, 80, "x\x1d", false, true, 3, 79, {}},
      {"code 7 writes nothing", 2, 2, "\x07", false, false, 2, 2, {{2, ""}}},
      {"other control codes show their glyphs", 1, 1, std::string("\x01\x1b\x7f\xff\xdb", 5), false, false, 1, 6,
       {{1, std::string("\x01\x1b\x7f\xff\xdb", 5)}}},
      {"byte 0 is a cell with glyph 0", 1, 1, std::string("a\0b", 3), false, false, 1, 4,
       {{1, std::string("a\0b", 3)}}},
  };
  return cases;
}

class WriteTextCase : public ::testing::TestWithParam<WriteCase> {};

TEST_P(WriteTextCase, LandsWhereExpected) {
  const WriteCase& c = GetParam();
  ASSERT_EQ(runInProgram([&] {
              rt::setCursor(c.row, c.column);
              if (c.unwrapped) {
                rt::writeTextUnwrapped(toText(c.text), c.lineEnd);
              } else {
                rt::writeText(toText(c.text), c.lineEnd);
              }
            }),
            consoletest::kNoFailure);
  EXPECT_EQ(rt::cursorRow(), c.wantRow) << c.name;
  EXPECT_EQ(rt::cursorColumn(), c.wantColumn) << c.name;
  for (const auto& [row, text] : c.rows) {
    EXPECT_EQ(shown(rowTrimmed(row)), shown(text)) << c.name << ", row " << row;
  }
}

std::string caseName(const ::testing::TestParamInfo<WriteCase>& info) {
  std::string name;
  for (const char* p = info.param.name; *p != '\0'; ++p) {
    name.push_back(std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_');
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(Console, WriteTextCase, ::testing::ValuesIn(writeCases()), caseName);

// The screen with each row's number written at its start, for scrolling.
void numberRows() {
  for (int row = 1; row <= 25; ++row) {
    rt::setCursor(row, 1);
    std::string label = "row " + std::to_string(row);
    rt::writeText(toText(label));
  }
}

TEST(ConsoleScroll, LineEndFromRow24ScrollsRows1To24Only) {
  ASSERT_EQ(runInProgram([] {
              numberRows();
              rt::setColour(14, 1);
              rt::setCursor(24, 10);
              rt::writeLineEnd();
            }),
            consoletest::kNoFailure);
  for (int row = 1; row <= 23; ++row) EXPECT_EQ(rowTrimmed(row), "row " + std::to_string(row + 1));
  EXPECT_EQ(rowTrimmed(24), "");
  EXPECT_EQ(rowTrimmed(25), "row 25");
  EXPECT_EQ(rt::cursorRow(), 24);
  EXPECT_EQ(rt::cursorColumn(), 1);
  // The new row is blank in the current colours; row 25 keeps its own.
  for (int column = 1; column <= 80; ++column) EXPECT_EQ(consoletest::attributeAt(24, column), 0x1E);
  EXPECT_EQ(consoletest::attributeAt(25, 1), 0x07);
}

TEST(ConsoleScroll, LineEndFromRow25ScrollsRows1To24AndLandsOnRow24) {
  ASSERT_EQ(runInProgram([] {
              numberRows();
              rt::setCursor(25, 7);
              rt::writeText(rt::lit("ab"), true);
            }),
            consoletest::kNoFailure);
  EXPECT_EQ(rowTrimmed(23), "row 24");
  EXPECT_EQ(rowTrimmed(24), "");
  EXPECT_EQ(rowTrimmed(25), "row 25ab");
  EXPECT_EQ(rt::cursorRow(), 24);
  EXPECT_EQ(rt::cursorColumn(), 1);
}

TEST(ConsoleScroll, TextRunningOffRow24ContinuesOnTheNewRow24) {
  ASSERT_EQ(runInProgram([] {
              numberRows();
              rt::setCursor(24, 79);
              rt::writeTextUnwrapped(rt::lit("abcd"));
            }),
            consoletest::kNoFailure);
  EXPECT_EQ(rowTrimmed(23), "row 24" + std::string(72, ' ') + "ab");
  EXPECT_EQ(rowTrimmed(24), "cd");
  EXPECT_EQ(rowTrimmed(25), "row 25");
  EXPECT_EQ(rt::cursorRow(), 24);
  EXPECT_EQ(rt::cursorColumn(), 3);
}

TEST(ConsoleScroll, ManyLinesKeepTheLastTwentyFour) {
  ASSERT_EQ(runInProgram([] {
              for (int i = 1; i <= 100; ++i) {
                std::string line = "line " + std::to_string(i);
                rt::writeText(toText(line), true);
              }
            }),
            consoletest::kNoFailure);
  EXPECT_EQ(rowTrimmed(1), "line 78");
  EXPECT_EQ(rowTrimmed(23), "line 100");
  EXPECT_EQ(rowTrimmed(24), "");
  EXPECT_EQ(rowTrimmed(25), "");
}

TEST(ConsoleControls, FormFeedClearsRows1To24AndGoesHome) {
  ASSERT_EQ(runInProgram([] {
              numberRows();
              rt::setColour(15, 4);
              rt::setCursor(10, 10);
              rt::writeText(rt::lit("\x0c" "x"));
            }),
            consoletest::kNoFailure);
  EXPECT_EQ(rowTrimmed(1), "x");
  for (int row = 2; row <= 24; ++row) EXPECT_EQ(rowTrimmed(row), "") << row;
  EXPECT_EQ(rowTrimmed(25), "row 25");
  EXPECT_EQ(consoletest::attributeAt(12, 40), 0x4F);
  EXPECT_EQ(consoletest::attributeAt(25, 40), 0x07);
  EXPECT_EQ(rt::cursorRow(), 1);
  EXPECT_EQ(rt::cursorColumn(), 2);
}

TEST(ConsoleControls, CharactersTakeTheCurrentColours) {
  ASSERT_EQ(runInProgram([] {
              rt::setColour(10, 1);
              rt::writeText(rt::lit("a\tb"));
              rt::setColour(31, 4);
              rt::writeText(rt::lit("c"));
            }),
            consoletest::kNoFailure);
  EXPECT_EQ(consoletest::attributeAt(1, 1), 0x1A);
  EXPECT_EQ(consoletest::attributeAt(1, 5), 0x1A) << "tab blanks";
  EXPECT_EQ(consoletest::attributeAt(1, 9), 0x1A);
  EXPECT_EQ(consoletest::attributeAt(1, 10), 0xCF);
  EXPECT_EQ(consoletest::attributeAt(1, 11), 0x07) << "untouched cell";
}

}  // namespace

namespace {

// Code 7 reaches the display as a bell; the cells stay as they were.
TEST(ConsoleControls, Code7RingsTheBellOnTheTerminal) {
  std::string withBell;
  ASSERT_EQ(consoletest::runOnTerminal([] {
              rt::writeText(rt::lit("a\x07" "b"));
              rt::waitKey();
            },
                                       withBell),
            consoletest::kNoFailure);
  EXPECT_EQ(rowTrimmed(1), "ab");
  std::string without;
  ASSERT_EQ(consoletest::runOnTerminal([] {
              rt::writeText(rt::lit("ab"));
              rt::waitKey();
            },
                                       without),
            consoletest::kNoFailure);
  EXPECT_NE(withBell.find('\x07'), std::string::npos);
  EXPECT_EQ(without.find('\x07'), std::string::npos);
}

}  // namespace

namespace {

// After a full row the cursor waits in column 81; whatever comes next
// moves on by exactly one line end.
struct PendingCase {
  const char* name;
  std::string next;
  bool unwrapped;
  bool lineEnd;
  int wantRow, wantColumn;
  std::string row3;
};

class ConsolePending : public ::testing::TestWithParam<PendingCase> {};

TEST_P(ConsolePending, MovesOnByOneLineEnd) {
  const PendingCase& c = GetParam();
  ASSERT_EQ(runInProgram([&] {
              rt::setCursor(2, 1);
              rt::writeText(toText(digits(80)));
              if (c.unwrapped) {
                rt::writeTextUnwrapped(toText(c.next), c.lineEnd);
              } else {
                rt::writeText(toText(c.next), c.lineEnd);
              }
            }),
            consoletest::kNoFailure);
  EXPECT_EQ(rowTrimmed(2), digits(80)) << c.name;
  EXPECT_EQ(shown(rowTrimmed(3)), shown(c.row3)) << c.name;
  EXPECT_EQ(rt::cursorRow(), c.wantRow) << c.name;
  EXPECT_EQ(rt::cursorColumn(), c.wantColumn) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Console, ConsolePending,
    ::testing::Values(PendingCase{"a text: the line end in front", "y", false, false, 3, 2, "y"},
                      PendingCase{"unwrapped: the character moves on", "y", true, false, 3, 2, "y"},
                      PendingCase{"an empty text stays pending", "", false, false, 2, 81, ""},
                      PendingCase{"an empty text with a line end", "", false, true, 3, 1, ""},
                      PendingCase{"a CR is one line end", "\r", true, false, 3, 1, ""},
                      PendingCase{"a CR and a character", "\rz", true, false, 3, 2, "z"},
                      PendingCase{"a line end in front and a line end after", "y", false, true, 4, 1, "y"}),
    [](const ::testing::TestParamInfo<PendingCase>& p) {
      std::string name;
      for (const char* s = p.param.name; *s != '\0'; ++s) {
        name.push_back(std::isalnum(static_cast<unsigned char>(*s)) ? *s : '_');
      }
      return name;
    });

}  // namespace
