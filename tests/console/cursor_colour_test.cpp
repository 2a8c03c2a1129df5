// Cursor placing, colours, clearing and the start state of the console.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/console.h"
#include "runtime/failure.h"
#include "tests/console/console_harness.h"

namespace {

using consoletest::attributeAt;
using consoletest::kNoFailure;
using consoletest::rowTrimmed;
using consoletest::runInProgram;

TEST(ConsoleCursor, OmittedArgumentsKeepTheirValues) {
  ASSERT_EQ(runInProgram([] {
              rt::setCursor(10, 20, 0);
              rt::setCursor(rt::kKeep, 5);
              EXPECT_EQ(rt::cursorRow(), 10);
              EXPECT_EQ(rt::cursorColumn(), 5);
              EXPECT_FALSE(rt::screen().cursorShown);
              rt::setCursor(3);
              EXPECT_EQ(rt::cursorRow(), 3);
              EXPECT_EQ(rt::cursorColumn(), 5);
              rt::setCursor(rt::kKeep, rt::kKeep, 1);
              EXPECT_TRUE(rt::screen().cursorShown);
              EXPECT_EQ(rt::cursorRow(), 3);
            }),
            kNoFailure);
}

TEST(ConsoleCursor, CornersAreAccepted) {
  for (auto [row, column] : std::vector<std::pair<int, int>>{{1, 1}, {1, 80}, {25, 1}, {25, 80}}) {
    EXPECT_EQ(runInProgram([&, r = row, c = column] { rt::setCursor(r, c); }), kNoFailure);
    EXPECT_EQ(rt::cursorRow(), row);
    EXPECT_EQ(rt::cursorColumn(), column);
  }
}

struct OffScreen {
  int row, column, shown;
};

class ConsoleCursorOffScreen : public ::testing::TestWithParam<OffScreen> {};

TEST_P(ConsoleCursorOffScreen, IsFailure5AndMovesNothing) {
  const OffScreen c = GetParam();
  EXPECT_EQ(runInProgram([&] {
              rt::setCursor(7, 9, 1);
              rt::setCursor(c.row, c.column, c.shown);
            }),
            rt::kArgumentOutOfRange);
  EXPECT_EQ(rt::cursorRow(), 7);
  EXPECT_EQ(rt::cursorColumn(), 9);
  EXPECT_TRUE(rt::screen().cursorShown);
}

INSTANTIATE_TEST_SUITE_P(Console, ConsoleCursorOffScreen,
                         ::testing::Values(OffScreen{0, 1, 1}, OffScreen{26, 1, 1}, OffScreen{1, 0, 1},
                                           OffScreen{1, 81, 1}, OffScreen{-5, rt::kKeep, rt::kKeep},
                                           OffScreen{rt::kKeep, 81, rt::kKeep},
                                           OffScreen{3, 3, 2}, OffScreen{1, 1, -7}));

struct ColourCase {
  int foreground, background;
  uint8_t attribute;
};

class ConsoleColour : public ::testing::TestWithParam<ColourCase> {};

TEST_P(ConsoleColour, BecomesThePcAttribute) {
  const ColourCase c = GetParam();
  ASSERT_EQ(runInProgram([&] {
              rt::setColour(c.foreground, c.background);
              rt::writeText(rt::lit("x"));
            }),
            kNoFailure);
  EXPECT_EQ(attributeAt(1, 1), c.attribute);
  EXPECT_EQ(rt::foregroundColour(), c.foreground);
  EXPECT_EQ(rt::backgroundColour(), c.background);
}

INSTANTIATE_TEST_SUITE_P(Console, ConsoleColour,
                         ::testing::Values(ColourCase{7, 0, 0x07}, ColourCase{14, 1, 0x1E},
                                           ColourCase{15, 4, 0x4F}, ColourCase{0, 7, 0x70},
                                           ColourCase{31, 1, 0x9F},   // blinking white on blue
                                           ColourCase{16, 0, 0x80},   // blinking black
                                           ColourCase{20, 7, 0xF4}));

TEST(ConsoleColourKeep, OmittedBackgroundKeepsItsValue) {
  ASSERT_EQ(runInProgram([] {
              rt::setColour(14, 1);
              rt::setColour(12);
              rt::writeText(rt::lit("x"));
            }),
            kNoFailure);
  EXPECT_EQ(rt::backgroundColour(), 1);
  EXPECT_EQ(attributeAt(1, 1), 0x1C);
}

TEST(ConsoleColourKeep, ColoursOutsideTheirRangeAreFailure5) {
  for (auto [fg, bg] : std::vector<std::pair<int, int>>{{32, 0}, {-2, 0}, {7, 8}, {7, -3}}) {
    EXPECT_EQ(runInProgram([&, f = fg, b = bg] {
                rt::setColour(3, 2);
                rt::setColour(f, b);
              }),
              rt::kArgumentOutOfRange)
        << fg << "," << bg;
    EXPECT_EQ(rt::foregroundColour(), 3);
    EXPECT_EQ(rt::backgroundColour(), 2);
  }
}

TEST(ConsoleClear, ClearScreenBlanksAll25RowsInTheCurrentColours) {
  ASSERT_EQ(runInProgram([] {
              for (int row = 1; row <= 25; ++row) {
                rt::setCursor(row, 1);
                rt::writeText(rt::lit("text"));
              }
              rt::setColour(14, 1);
              rt::clearScreen();
            }),
            kNoFailure);
  for (int row = 1; row <= 25; ++row) {
    EXPECT_EQ(rowTrimmed(row), "") << row;
    EXPECT_EQ(attributeAt(row, 1), 0x1E) << row;
    EXPECT_EQ(attributeAt(row, 80), 0x1E) << row;
  }
  EXPECT_EQ(rt::cursorRow(), 1);
  EXPECT_EQ(rt::cursorColumn(), 1);
}

TEST(ConsoleStart, ARunStartsOnABlankLightGreyScreenWithTheCursorHomeAndShown) {
  ASSERT_EQ(runInProgram([] {
              rt::setColour(31, 4);
              rt::setCursor(20, 20, 0);
              rt::writeText(rt::lit("left over"));
            }),
            kNoFailure);
  ASSERT_EQ(runInProgram([] {}), kNoFailure);
  for (int row = 1; row <= 25; ++row) {
    EXPECT_EQ(rowTrimmed(row), "");
    EXPECT_EQ(attributeAt(row, 33), 0x07);
  }
  EXPECT_EQ(rt::cursorRow(), 1);
  EXPECT_EQ(rt::cursorColumn(), 1);
  EXPECT_TRUE(rt::screen().cursorShown);
  EXPECT_EQ(rt::foregroundColour(), 7);
  EXPECT_EQ(rt::backgroundColour(), 0);
}

TEST(ConsoleScreenRow, GivesThe80GlyphsOfARow) {
  std::string row;
  ASSERT_EQ(runInProgram([&] {
              rt::setCursor(25, 1);
              rt::writeText(rt::lit("end"));
              row = consoletest::toString(rt::screenRow(25));
            }),
            kNoFailure);
  EXPECT_EQ(row, "end" + std::string(77, ' '));
  EXPECT_EQ(runInProgram([] { rt::screenRow(0); }), rt::kArgumentOutOfRange);
  EXPECT_EQ(runInProgram([] { rt::screenRow(26); }), rt::kArgumentOutOfRange);
}

}  // namespace

namespace {

// A program run starts the console first; used before that, it starts
// itself on the blank light-grey screen instead of writing outside it.
// The death test's child process is started afresh, so nothing has run yet.
TEST(ConsoleStartDeathTest, WorksBeforeAnyRun) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        rt::writeText(rt::lit("hi"));
        bool sound = rowTrimmed(1) == "hi" && rt::cursorRow() == 1 && rt::cursorColumn() == 3 &&
                     attributeAt(1, 1) == 0x07 && rt::screen().cursorShown;
        std::exit(sound ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
