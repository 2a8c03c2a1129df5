// The area menu on the screen: its box, colours and texts, the window and
// highlight after keys, and that it comes back where it was left.
#include <string>

#include "allfiles_builder.h"
#include "edition.h"
#include "viewer_harness.h"

namespace viewer_test {
namespace {

using viewer::KeyWait;

class MenuScreenTest : public ViewerTest {
 protected:
  // The menu after Enter at the start prompt and then `keys`.
  RunResult menuAfter(int areas, const std::string& keys) {
    writeAllFiles(numberedAreas(areas).bytes());
    return runViewer(key::kEnter + keys);
  }
};

int nameColumnFor(int width) { return 39 - width / 2; }

// A menu entry as drawn: a blank, the name filled with blanks to the box's
// width, a blank. Built by appending in place: GCC 12 takes the inlined
// copies of a chain of std::string operator+ for overlapping ones
// (-Wrestrict) when optimising.
std::string menuEntry(const std::string& name, int width) {
  std::string entry(static_cast<size_t>(width + 2), ' ');
  entry.replace(1, name.size(), name);
  return entry;
}

// The area number shown on a row ("Area 017" from column C + 1), or 0.
int areaOnRow(const Snapshot& s, int row, int column) {
  std::string text = s.text(row, column + 1, 8);
  if (text.compare(0, 5, "Area ") != 0) return 0;
  return std::stoi(text.substr(5));
}

struct MenuSeen {
  int windowTop;
  int cursor;
};

// The window top from the first area row, the cursor from the highlight.
MenuSeen seen(const Snapshot& s, int column) {
  MenuSeen m{areaOnRow(s, 7, column) - 1, 0};
  for (int row = 7; row <= 21; ++row) {
    if (s.foreground(row, column) == 0 && s.background(row, column) == 7) {
      EXPECT_EQ(m.cursor, 0) << "one highlight only";
      m.cursor = areaOnRow(s, row, column);
    }
  }
  return m;
}

TEST_F(MenuScreenTest, ShortNamesGiveTheTitlesWidth) {
  RunResult run = menuAfter(3, "");
  const Snapshot& s = run.last(KeyWait::Menu);
  const int width = kEdition.smallestWidth;  // the menu title's length
  const int c = nameColumnFor(width);
  const int left = c - 2, right = c + width + 3;
  if (width == 13) {
    EXPECT_EQ(c, 33);
    EXPECT_EQ(left, 31);
    EXPECT_EQ(right, 49);
  }
  const std::string doubleLine(static_cast<size_t>(width + 4), '\xCD');
  EXPECT_EQ(s.text(4, left, width + 6), "\xC9" + doubleLine + "\xBB");
  EXPECT_EQ(s.text(6, left, width + 6),
            "\xC7" + std::string(static_cast<size_t>(width + 4), '\xC4') + "\xB6");
  EXPECT_EQ(s.text(10, left, width + 6), "\xC8" + doubleLine + "\xBC");
  const std::string title = kEdition.menuTitle;
  EXPECT_EQ(s.text(5, 40 - static_cast<int>(title.size()) / 2, static_cast<int>(title.size())), title);
  EXPECT_EQ(s.foreground(5, 40), 14);
  EXPECT_EQ(s.background(5, 40), 1);
  EXPECT_EQ(s.foreground(4, left), 11);
  EXPECT_EQ(s.background(4, left), 1);
  EXPECT_EQ(s.text(7, left, 2), "\xBA ");
  EXPECT_EQ(s.text(8, c, width + 2), menuEntry(areaLabel(2), width));
  EXPECT_EQ(s.foreground(8, c), 7);
  EXPECT_EQ(s.background(8, c + width + 1), 1);
  EXPECT_EQ(s.foreground(7, c + width + 1), 0) << "highlight on area 1";
  EXPECT_EQ(s.background(7, c + width + 1), 7);
  EXPECT_EQ(s.background(7, left + 1), 1) << "a column of box colour beside the frame";
  std::string status = kEdition.menuStatus;
  status.resize(80, ' ');
  EXPECT_EQ(s.row(25), status);
  EXPECT_EQ(s.foreground(25, 80), 14);
  EXPECT_EQ(s.background(25, 80), 1);
  EXPECT_FALSE(s.image.cursorShown);
  EXPECT_NE(s.row(13).find("Brannholt"), std::string::npos) << "the title screen around the box";
}

TEST_F(MenuScreenTest, OneAreaFillsRowsFourToEight) {
  RunResult run = menuAfter(1, key::kDown + key::kEnd + key::kPageDown);
  const int c = nameColumnFor(kEdition.smallestWidth);
  for (const Snapshot* s : run.all(KeyWait::Menu)) {
    EXPECT_EQ(s->text(8, c - 2, 1), "\xC8");
    EXPECT_EQ(s->foreground(7, c), 0);
    EXPECT_EQ(areaOnRow(*s, 7, c), 1);
  }
}

TEST_F(MenuScreenTest, ALongestNameGivesTheWidestBox) {
  AllFiles file = numberedAreas(2);
  file.entries[1].name = std::string(70, 'W');
  writeAllFiles(file.bytes());
  RunResult run = runViewer(key::kEnter);
  const Snapshot& s = run.last(KeyWait::Menu);
  EXPECT_EQ(s.text(4, 2, 1), "\xC9");
  EXPECT_EQ(s.text(4, 77, 1), "\xBB");
  EXPECT_EQ(s.text(8, 4, 72), " " + std::string(70, 'W') + " ");
}

struct ScreenCase {
  const char* what;
  int areas;
  std::string keys;
  MenuSeen expected;
};

TEST_F(MenuScreenTest, WindowAndHighlightAfterKeys) {
  using namespace key;
  const ScreenCase cases[] = {
      {"15 areas: end", 15, kEnd, {0, 15}},
      {"15 areas: page down", 15, kDown + kPageDown, {0, 1}},
      {"16 areas: down from 15", 16, repeat(kDown, 15), {1, 16}},
      {"16 areas: end", 16, kEnd, {1, 16}},
      {"100 areas: top 16, page up", 100, kPageDown + repeat(kDown, 15) + kPageUp, {0, 1}},
      {"100 areas: top 30, page up", 100, kPageDown + kPageDown + kPageUp, {15, 16}},
      {"100 areas: end, then up past the top row", 100, kEnd + repeat(kUp, 15), {84, 85}},
      {"100 areas: letters and digits do nothing", 100, kPageDown + "a7 ", {15, 16}},
      {"100 areas: home", 100, kEnd + kHome, {0, 1}},
  };
  for (const ScreenCase& c : cases) {
    SCOPED_TRACE(c.what);
    RunResult run = menuAfter(c.areas, c.keys);
    MenuSeen m = seen(run.last(KeyWait::Menu), nameColumnFor(kEdition.smallestWidth));
    EXPECT_EQ(m.windowTop, c.expected.windowTop);
    EXPECT_EQ(m.cursor, c.expected.cursor);
  }
}

TEST_F(MenuScreenTest, TheMenuComesBackWhereItWasLeft) {
  using namespace key;
  for (const std::string& away : {kEnter + kEsc, kF1 + "x", kEnter + kF1 + kEsc + kEsc}) {
    RunResult run = menuAfter(100, kPageDown + kPageDown + kDown + away);
    const int c = nameColumnFor(kEdition.smallestWidth);
    const Snapshot& back = run.last(KeyWait::Menu);
    MenuSeen m = seen(back, c);
    EXPECT_EQ(m.windowTop, 30);
    EXPECT_EQ(m.cursor, 32);
    EXPECT_NE(back.row(13).find("Brannholt"), std::string::npos) << "redrawn over the title screen";
  }
}

}  // namespace
}  // namespace viewer_test
