// The title and farewell screens: every run in its place, length and
// colour, the plate, the bar, and the farewell screen's lines.
#include <string>

#include "allfiles_builder.h"
#include "edition.h"
#include "runtime/console.h"
#include "viewer/title_screens.h"
#include "viewer_harness.h"

namespace viewer_test {
namespace {

using viewer::KeyWait;

class TitleScreenTest : public ViewerTest {
 protected:
  Snapshot title() {
    runBody([] { viewer::showTitleScreen(); });
    return Snapshot{KeyWait::StartPrompt, rt::screen()};
  }
};

struct PictureRun {
  int row, column, length, colour;
};

// The runs of blanks and block characters, as the screen's layout fixes them.
const PictureRun kPictureRuns[] = {
    {3, 1, 21, 12},  {3, 22, 3, 14},  {4, 1, 21, 12},  {4, 22, 1, 14},  {5, 1, 16, 12},
    {5, 17, 3, 14},  {5, 20, 9, 12},  {6, 1, 12, 12},  {6, 13, 5, 14},  {6, 18, 13, 12},
    {7, 1, 14, 12},  {7, 15, 1, 14},  {7, 16, 15, 12}, {8, 1, 13, 14},  {8, 14, 19, 12},
    {9, 1, 31, 12},  {10, 1, 29, 12}, {11, 1, 26, 12},
};

bool isPictureGlyph(char c) {
  const unsigned char u = static_cast<unsigned char>(c);
  return u == ' ' || u == 223 || u == 220 || u == 219;
}

TEST_F(TitleScreenTest, PictureRunsHaveTheirLengthsAndColours) {
  const Snapshot s = title();
  for (const PictureRun& run : kPictureRuns) {
    SCOPED_TRACE("row " + std::to_string(run.row) + " column " + std::to_string(run.column));
    for (int column = run.column; column < run.column + run.length; ++column) {
      EXPECT_TRUE(isPictureGlyph(s.text(run.row, column, 1)[0])) << column;
      EXPECT_EQ(s.foreground(run.row, column), run.colour) << column;
      EXPECT_EQ(s.background(run.row, column), 0) << column;
    }
  }
  for (int row = 9; row <= 11; ++row) {
    const int after = row == 9 ? 32 : row == 10 ? 30 : 27;
    EXPECT_EQ(s.text(row, after, 81 - after), std::string(static_cast<size_t>(81 - after), ' '));
  }
}

TEST_F(TitleScreenTest, CreditsStandBesideThePicture) {
  const Snapshot s = title();
  struct Credit {
    int row, column, colour;
  };
  for (const Credit& c : {Credit{3, 25, 11}, Credit{5, 29, 15}, Credit{6, 31, 15}, Credit{7, 31, 15},
                          Credit{8, 33, 15}}) {
    SCOPED_TRACE(c.row);
    const std::string credit = s.text(c.row, c.column, 81 - c.column);
    EXPECT_NE(credit.find_first_not_of(' '), std::string::npos) << "a credit text stands here";
    for (size_t i = 0; i < credit.find_last_not_of(' '); ++i) {
      EXPECT_EQ(s.foreground(c.row, c.column + static_cast<int>(i)), c.colour) << i;
    }
  }
  // No credit wraps: rows 4 and 9 hold nothing past the picture.
  EXPECT_EQ(s.text(4, 23, 58), std::string(58, ' '));
}

TEST_F(TitleScreenTest, ThePlateCarriesTheMakersName) {
  const Snapshot s = title();
  EXPECT_EQ(s.trimmedRow(12), "           \xDC" + std::string(16, '\xDF') + "\xDC");
  EXPECT_EQ(s.text(13, 1, 11), "          \xDB");
  EXPECT_EQ(s.text(13, 12, 16), " Brannholt Soft ");
  EXPECT_EQ(s.trimmedRow(13).substr(27), "  \xDB");
  EXPECT_EQ(s.trimmedRow(14), "         \xDB" + std::string(20, '\xDC') + "\xDB");
  for (int column = 12; column <= 27; ++column) EXPECT_EQ(s.foreground(13, column), 10);
  EXPECT_EQ(s.foreground(13, 11), 7);
  EXPECT_EQ(s.foreground(13, 28), 7);
  EXPECT_EQ(s.foreground(12, 12), 7);
}

TEST_F(TitleScreenTest, DedicationBarAndBlankRows) {
  const Snapshot s = title();
  for (int row : {1, 2, 15, 19, 23, 24, 25}) EXPECT_TRUE(s.rowIsBlank(row)) << row;
  for (int row = 16; row <= 18; ++row) {
    EXPECT_FALSE(s.rowIsBlank(row)) << row;
    EXPECT_EQ(s.foreground(row, 40), 3) << row;
  }
  const int bar[] = {4, 7, 1};  // backgrounds of rows 20, 21, 22
  for (int i = 0; i < 3; ++i) {
    const int row = 20 + i;
    EXPECT_NE(s.background(row, 26), bar[i]) << row;
    EXPECT_NE(s.background(row, 53), bar[i]) << row;
    for (int column = 27; column <= 52; ++column) EXPECT_EQ(s.background(row, column), bar[i]) << row;
  }
  EXPECT_EQ(s.text(20, 27, 26), std::string(26, ' '));
  EXPECT_EQ(s.text(22, 27, 26), std::string(26, ' '));
  EXPECT_EQ(s.foreground(21, 27), 14);
  EXPECT_NE(s.text(21, 27, 26), std::string(26, ' ')) << "the slogan";
  EXPECT_EQ(s.image.cursorRow, 22);
  EXPECT_EQ(s.image.cursorColumn, 53);
}

TEST_F(TitleScreenTest, TheFarewellScreen) {
  writeAllFiles(numberedAreas(2).bytes());
  RunResult run = runViewer(key::kEnter + key::kEsc);
  const Snapshot& s = run.last(KeyWait::Farewell);
  for (int row : {1, 3, 5, 7, 17, 19, 20, 21, 22, 23, 24}) EXPECT_TRUE(s.rowIsBlank(row)) << row;
  EXPECT_EQ(s.text(2, 1, 29), std::string(29, ' '));
  EXPECT_NE(s.text(2, 30, 1), " ") << "the site's name from column 30";
  EXPECT_EQ(s.text(4, 1, 21), std::string(20, ' ') + "'");
  EXPECT_EQ(s.trimmedRow(4).back(), '\'');
  EXPECT_EQ(s.trimmedRow(6), kEdition.networksHeading);
  for (int row = 8; row <= 16; ++row) {
    SCOPED_TRACE(row);
    EXPECT_EQ(s.text(row, 39, 3), " - ");
    const std::string left = s.trimmedRow(row).substr(0, 38);
    EXPECT_TRUE(left.find("(HQ)") == 35 - 1 || left.find("(NODE)") == 33 - 1) << left;
  }
  EXPECT_NE(s.text(18, 1, 1), " ") << "the greeting from column 1";
  for (int row = 1; row <= 19; ++row) {
    EXPECT_EQ(s.foreground(row, 1), 7);
    EXPECT_EQ(s.background(row, 1), 0);
  }
  std::string prompt = kEdition.farewellPrompt;
  prompt.resize(80, ' ');
  EXPECT_EQ(s.row(25), prompt);
  EXPECT_EQ(s.foreground(25, 1), 14);
  EXPECT_EQ(s.background(25, 1), 1);
}

}  // namespace
}  // namespace viewer_test
