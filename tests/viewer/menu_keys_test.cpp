// The area menu's movement rules on their own: the worked cases, and that
// no sequence of keys ever leaves the cursor's row outside the box.
#include <random>

#include <gtest/gtest.h>

#include "viewer/keys.h"
#include "viewer/menu_keys.h"

namespace viewer_test {
namespace {

using viewer::MenuPosition;

struct KeyCase {
  const char* what;
  int count;
  MenuPosition before;
  int key;
  MenuPosition after;  // after the window redraw and the key step settled it
};

MenuPosition settled(MenuPosition p, int key, int count) {
  viewer::applyMenuKey(key, p, count);
  viewer::settleWindowTop(p);
  viewer::settleCursor(p, count);
  return p;
}

TEST(MenuKeysTest, WorkedCases) {
  using namespace viewer;
  const KeyCase cases[] = {
      {"one area: down", 1, {1, 0}, kDown, {1, 0}},
      {"one area: up", 1, {1, 0}, kUp, {1, 0}},
      {"one area: end", 1, {1, 0}, kEnd, {1, 0}},
      {"one area: page down", 1, {1, 0}, kPageDown, {1, 0}},
      {"one area: page up", 1, {1, 0}, kPageUp, {1, 0}},
      {"15 areas: end", 15, {3, 0}, kEnd, {15, 0}},
      {"15 areas: page down", 15, {3, 0}, kPageDown, {1, 0}},
      {"15 areas: page up", 15, {9, 0}, kPageUp, {1, 0}},
      {"15 areas: down at the last", 15, {15, 0}, kDown, {15, 0}},
      {"16 areas: down from 15", 16, {15, 0}, kDown, {16, 1}},
      {"16 areas: end", 16, {1, 0}, kEnd, {16, 1}},
      {"16 areas: down at the last", 16, {16, 1}, kDown, {16, 1}},
      {"16 areas: up from the top row", 16, {2, 1}, kUp, {1, 0}},
      {"100 areas: page up from top 16", 100, {20, 16}, kPageUp, {1, 0}},
      {"100 areas: page up from top 30", 100, {31, 30}, kPageUp, {16, 15}},
      {"100 areas: page down from top 80", 100, {81, 80}, kPageDown, {86, 85}},
      {"100 areas: page down from top 0", 100, {5, 0}, kPageDown, {16, 15}},
      {"100 areas: end", 100, {5, 0}, kEnd, {100, 85}},
      {"100 areas: home", 100, {50, 40}, kHome, {1, 0}},
      {"100 areas: down scrolls by one", 100, {15, 0}, kDown, {16, 1}},
      {"100 areas: up scrolls by one", 100, {41, 40}, kUp, {40, 39}},
      {"100 areas: up at area 1", 100, {1, 0}, kUp, {1, 0}},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.what);
    MenuPosition p = settled(c.before, c.key, c.count);
    EXPECT_EQ(p.cursor, c.after.cursor);
    EXPECT_EQ(p.windowTop, c.after.windowTop);
  }
}

TEST(MenuKeysTest, OtherKeysChangeNothing) {
  for (int key : {int{'a'}, int{'7'}, 13, 27, 0x3B00, 0x4B00, 0x4D00}) {
    MenuPosition p{4, 2};
    EXPECT_FALSE(viewer::applyMenuKey(key, p, 50));
    EXPECT_EQ(p.cursor, 4);
    EXPECT_EQ(p.windowTop, 2);
  }
}

TEST(MenuKeysTest, TheCursorRowStaysInsideTheBox) {
  using namespace viewer;
  const int keys[] = {kDown, kUp, kEnd, kHome, kPageDown, kPageUp};
  std::mt19937 random(20261220);
  for (int count : {1, 2, 14, 15, 16, 17, 29, 30, 31, 44, 100, 449, 450}) {
    const int rows = count < kWindowRows ? count : kWindowRows;
    MenuPosition p{1, 0};
    for (int step = 0; step < 4000; ++step) {
      p = settled(p, keys[random() % 6], count);
      ASSERT_GE(p.windowTop, 0) << count;
      ASSERT_LE(p.windowTop, count - rows) << count;
      ASSERT_GE(p.cursor, p.windowTop + 1) << count;
      ASSERT_LE(p.cursor, p.windowTop + rows) << count;
    }
  }
}

}  // namespace
}  // namespace viewer_test
