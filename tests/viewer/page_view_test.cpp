// The area page view: pages of 24 lines, its keys and redraws, the waiting
// text, and the second search from the start of the list.
#include <string>

#include "allfiles_builder.h"
#include "edition.h"
#include "runtime/console.h"
#include "viewer/page_view.h"
#include "viewer_harness.h"

namespace viewer_test {
namespace {

using viewer::KeyWait;

std::string fitted(std::string line) {
  line.resize(80, ' ');
  return line;
}

// An area of exactly `lines` lines, every line telling its number.
ListArea areaOfLines(const std::string& name, int lines) {
  ListArea area{name, {}};
  for (int i = 1; i <= lines; ++i) {
    area.lines.push_back(i == 2 ? "  Area : " + name : name + " line " + std::to_string(i));
  }
  return area;
}

std::string lineText(const ListArea& area, int number) {
  return number <= static_cast<int>(area.lines.size()) ? area.lines[static_cast<size_t>(number - 1)]
                                                      : std::string();
}

class PageViewTest : public ViewerTest {
 protected:
  // Opens area `which` (1-based) of these areas and presses `keys` in the view.
  RunResult view(const std::vector<ListArea>& areas, int which, const std::string& keys) {
    areas_ = areas;
    writeAllFiles(fromAreas(areas).bytes());
    return runViewer(key::kEnter + key::repeat(key::kDown, which - 1) + key::kEnter + keys);
  }

  // The page shows lines top + 1 .. top + 24 of the area, blank rows after it.
  void expectPage(const Snapshot& s, int which, int top) {
    const ListArea& area = areas_.at(static_cast<size_t>(which - 1));
    for (int row = 1; row <= 24; ++row) {
      ASSERT_EQ(s.row(row), fitted(lineText(area, top + row))) << "row " << row << ", top " << top;
      EXPECT_EQ(s.foreground(row, 1), 7);
      EXPECT_EQ(s.background(row, 80), 0);
    }
    std::string status = kEdition.viewStatus;
    status.resize(80, ' ');
    EXPECT_EQ(s.row(25), status);
    EXPECT_EQ(s.foreground(25, 1), 14);
    EXPECT_EQ(s.background(25, 80), 1);
    EXPECT_FALSE(s.image.cursorShown);
    EXPECT_EQ(s.image.cursorRow, 1);
    EXPECT_EQ(s.image.cursorColumn, 1);
  }

  std::vector<ListArea> areas_;
};

struct KeyCase {
  const char* what;
  int lines;
  std::string keys;
  int top;
};

TEST_F(PageViewTest, PagesAfterKeys) {
  using namespace key;
  const KeyCase cases[] = {
      {"24 lines: first page", 24, "", 0},
      {"24 lines: down", 24, kDown, 0},
      {"24 lines: page down", 24, kPageDown, 0},
      {"24 lines: end", 24, kEnd, 0},
      {"10 lines: end", 10, kEnd + kDown, 0},
      {"25 lines: down", 25, kDown, 1},
      {"25 lines: page down", 25, kPageDown, 1},
      {"25 lines: down twice", 25, kDown + kDown, 1},
      {"25 lines: up on the first page", 25, kUp + kPageUp, 0},
      {"1500 lines: end", 1500, kEnd, 1476},
      {"1500 lines: page down, page up", 1500, kPageDown + kPageUp, 0},
      {"1500 lines: page down twice, up", 1500, kPageDown + kPageDown + kUp, 47},
      {"1500 lines: end, page down", 1500, kEnd + kPageDown, 1476},
      {"1500 lines: end, home", 1500, kEnd + kHome, 0},
      {"1500 lines: other keys", 1500, kPageDown + "ab" + kEnter + "\x1b[D", 24},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.what);
    RunResult run = view({areaOfLines("ONE", c.lines), areaOfLines("TWO", 3)}, 1, c.keys);
    expectPage(run.last(KeyWait::PageView), 1, c.top);
  }
}

TEST_F(PageViewTest, TheLastAreaAndRowsAfterItsEnd) {
  RunResult run = view({areaOfLines("ONE", 30), areaOfLines("TWO", 5)}, 2, "");
  expectPage(run.last(KeyWait::PageView), 2, 0);
}

TEST_F(PageViewTest, HelpAndBackRedrawsTheSamePage) {
  using namespace key;
  RunResult run = view({areaOfLines("ONE", 100)}, 1, kPageDown + kF1 + "x");
  std::vector<KeyWait> kinds = run.waitKinds();
  ASSERT_GE(kinds.size(), 3u);
  EXPECT_EQ(kinds[kinds.size() - 3], KeyWait::Help);
  EXPECT_EQ(kinds[kinds.size() - 2], KeyWait::PageView) << "the key closing help does nothing more";
  expectPage(run.last(KeyWait::PageView), 1, 24);
}

TEST_F(PageViewTest, EscAndEnterAgainStartOnTheFirstPage) {
  using namespace key;
  RunResult run = view({areaOfLines("ONE", 100), areaOfLines("TWO", 50)}, 2,
                       kPageDown + kEsc + kEnter);
  expectPage(run.last(KeyWait::PageView), 2, 0);
  const Snapshot& menu = run.last(KeyWait::Menu);
  EXPECT_NE(menu.row(13).find("Brannholt"), std::string::npos);
}

TEST_F(PageViewTest, AShorterAreaAfterALongerOneShowsNoOldLines) {
  using namespace key;
  RunResult run = view({areaOfLines("ONE", 60), areaOfLines("TWO", 5)}, 1,
                       kEsc + kDown + kEnter);
  expectPage(run.last(KeyWait::PageView), 2, 0);
}

TEST_F(PageViewTest, RowTwentyFourFillsColumnEightyWithoutScrolling) {
  ListArea area = areaOfLines("ONE", 30);
  area.lines[23] = std::string(80, '#');
  RunResult run = view({area}, 1, "");
  expectPage(run.last(KeyWait::PageView), 1, 0);
}

TEST_F(PageViewTest, ControlCodesActOnTheScreen) {
  ListArea area = areaOfLines("ONE", 30);
  area.lines[23] = "\tTabbed" + std::string(75, '=');  // wider than 80 once the tab is out
  area.lines[4] = "bell\a and escape \x1b[2J";
  RunResult run = view({area}, 1, "");
  const Snapshot& s = run.last(KeyWait::PageView);
  // The widened row 24 runs onto the next row, which scrolls rows 1 to 24.
  EXPECT_EQ(s.row(1), fitted(lineText(area, 2)));
  EXPECT_EQ(s.text(23, 1, 14), "        Tabbed");
  EXPECT_EQ(s.trimmedRow(24), "=======");
  std::string status = kEdition.viewStatus;
  status.resize(80, ' ');
  EXPECT_EQ(s.row(25), status);
}

TEST_F(PageViewTest, TheWaitingText) {
  runBody([] { viewer::showWaitingMessage(); });
  const Snapshot s{KeyWait::PageView, rt::screen()};
  const std::string text = kEdition.searching;
  const int length = static_cast<int>(text.size());
  EXPECT_EQ(s.text(24, 27, length + 3), text + "...");
  EXPECT_EQ(s.foreground(24, 27), 15);
  EXPECT_FALSE(s.blinking(24, 27));
  EXPECT_EQ(s.foreground(24, 27 + length), 15);
  EXPECT_TRUE(s.blinking(24, 27 + length));
  EXPECT_EQ(s.background(24, 27 + length), 0);
}

// A long banner before the first heading puts the first areas' recorded
// positions past their headings; the second search from the start of the
// list finds them.
TEST_F(PageViewTest, ASearchThatFindsNothingIsMadeOnceMoreFromTheListsStart) {
  std::vector<std::string> banner(300, std::string(78, '*'));
  std::vector<ListArea> areas = {areaOfLines("FIRST", 40), areaOfLines("SECOND", 30),
                                 areaOfLines("THIRD", 20)};
  AllFiles file = fromAreas(areas, 2, banner);
  const std::string bytes = file.bytes();
  ASSERT_GT(std::stoll(file.entries[0].position) - 1500,
            static_cast<long long>(bytes.find("FIRST line 1")))
      << "the recorded position lies past the first heading";
  areas_ = areas;
  writeAllFiles(bytes);
  RunResult run = runViewer(key::kEnter + key::kEnter);
  expectPage(run.last(KeyWait::PageView), 1, 0);
}

TEST_F(PageViewTest, WhenTheSecondSearchFailsTooThePageIsBlank) {
  AllFiles file = fromAreas({areaOfLines("FIRST", 40), areaOfLines("SECOND", 30)});
  file.entries[1].name = "NOWHERE";
  writeAllFiles(file.bytes());
  RunResult run = runViewer(key::kEnter + key::kDown + key::kEnter + key::kDown + key::kEnd);
  const Snapshot& s = run.last(KeyWait::PageView);
  EXPECT_EQ(s.trimmedRow(1), "SECOND line 30") << "the last line skipped";
  for (int row = 2; row <= 24; ++row) EXPECT_TRUE(s.rowIsBlank(row)) << row;
}

}  // namespace
}  // namespace viewer_test
