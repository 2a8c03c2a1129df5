// The two key help screens: their box geometry from the texts, colours,
// prompt, and how the key that closes them is taken.
#include <string>

#include "allfiles_builder.h"
#include "edition.h"
#include "viewer_harness.h"

namespace viewer_test {
namespace {

using viewer::KeyWait;

class HelpScreenTest : public ViewerTest {};

void expectHelpScreen(const Snapshot& s, const std::string& title, const std::vector<std::string>& lines,
                      const std::string& prompt) {
  const int n = static_cast<int>(lines.size());
  const int w = kEdition.helpWidth;
  const int l = 41 - w / 2;
  const int left = l - 2, right = l + w + 1;
  if (w == 30) {
    EXPECT_EQ(left, 24);
    EXPECT_EQ(right, 57);
  } else {
    EXPECT_EQ(left, 21);
    EXPECT_EQ(right, 60);
  }
  const std::string inside(static_cast<size_t>(w + 2), ' ');
  EXPECT_EQ(s.text(7, left, w + 4), "\xC9" + std::string(static_cast<size_t>(w + 2), '\xCD') + "\xBB");
  EXPECT_EQ(s.text(8, left, 1), "\xBA");
  EXPECT_EQ(s.text(8, right, 1), "\xBA");
  EXPECT_EQ(s.text(9, left, w + 4), "\xC7" + std::string(static_cast<size_t>(w + 2), '\xC4') + "\xB6");
  EXPECT_EQ(s.text(n + 10, left, w + 4), "\xC8" + std::string(static_cast<size_t>(w + 2), '\xCD') + "\xBC");
  EXPECT_EQ(s.foreground(7, left), 11);
  EXPECT_EQ(s.background(n + 10, right), 1);

  EXPECT_EQ(s.text(8, 28, static_cast<int>(title.size())), title) << "title column 28";
  EXPECT_EQ(s.foreground(8, 28), 14);
  EXPECT_EQ(s.background(8, 28), 1);

  for (int i = 1; i <= n; ++i) {
    const std::string& line = lines[static_cast<size_t>(i - 1)];
    std::string expected = line;
    expected.resize(static_cast<size_t>(w + 1), ' ');
    EXPECT_EQ(s.text(9 + i, l, w + 1), expected) << "key line " << i;
    EXPECT_EQ(s.text(9 + i, left, 1), "\xBA");
    EXPECT_EQ(s.text(9 + i, right, 1), "\xBA");
    EXPECT_EQ(s.foreground(9 + i, l), 7);
    EXPECT_EQ(s.background(9 + i, l), 1);
    EXPECT_EQ(s.foreground(9 + i, left), 11);
  }
  std::string status = prompt;
  status.resize(80, ' ');
  EXPECT_EQ(s.row(25), status);
  EXPECT_EQ(s.foreground(25, 1), 14);
  EXPECT_EQ(s.background(25, 1), 1);
  // The title screen stays visible outside the box.
  EXPECT_EQ(s.text(13, 12, left - 12), std::string(" Brannholt Soft ").substr(0, static_cast<size_t>(left - 12)));
  EXPECT_EQ(s.foreground(16, 1), 3) << "the dedication below the box";
}

std::vector<std::string> toStrings(const auto& texts) { return {texts.begin(), texts.end()}; }

TEST_F(HelpScreenTest, MenuHelp) {
  writeAllFiles(numberedAreas(3).bytes());
  RunResult run = runViewer(key::kEnter + key::kF1 + "x");
  expectHelpScreen(run.last(KeyWait::Help), kEdition.helpTitle, toStrings(kEdition.menuHelp),
                   kEdition.menuHelpPrompt);
}

TEST_F(HelpScreenTest, ViewHelp) {
  writeAllFiles(numberedAreas(3).bytes());
  RunResult run = runViewer(key::kEnter + key::kEnter + key::kF1 + "x");
  expectHelpScreen(run.last(KeyWait::Help), kEdition.helpTitle, toStrings(kEdition.viewHelp),
                   kEdition.viewHelpPrompt);
}

TEST_F(HelpScreenTest, AnyKeyClosesItWithoutFurtherEffect) {
  writeAllFiles(numberedAreas(3).bytes());
  for (const std::string& closing : {key::kEsc, key::kEnter, std::string("q")}) {
    RunResult run = runViewer(key::kEnter + key::kF1 + closing);
    std::vector<KeyWait> expected = {KeyWait::StartPrompt, KeyWait::Menu, KeyWait::Help,
                                     KeyWait::Menu, KeyWait::Farewell};
    EXPECT_EQ(run.waitKinds(), expected);
  }
}

// An extended key closes help with its first character; its scan code is
// kept for the next console wait, which then returns at once. The menu's
// own key reads never see it.
TEST_F(HelpScreenTest, AnExtendedKeyLeavesItsScanCodeForTheNextHelp) {
  writeAllFiles(numberedAreas(20).bytes());
  using namespace key;
  RunResult run = runViewer(kEnter + kF1 + kPageDown + kF1 + kDown + kEsc + "x");
  std::vector<KeyWait> expected = {KeyWait::StartPrompt, KeyWait::Menu, KeyWait::Help,
                                   KeyWait::Menu,        KeyWait::Help, KeyWait::Menu,
                                   KeyWait::Menu,        KeyWait::Farewell};
  EXPECT_EQ(run.waitKinds(), expected);
  // The second help screen closed at once, so Down moved the cursor; the
  // page down that closed the first did not move the menu.
  const Snapshot& menu = run.last(KeyWait::Menu);
  const int c = 39 - kEdition.smallestWidth / 2;
  EXPECT_EQ(menu.foreground(8, c), 0);
  EXPECT_EQ(menu.background(8, c), 7);
  EXPECT_EQ(menu.text(7, c + 1, 8), "Area 001");
}

}  // namespace
}  // namespace viewer_test
