// The whole road of a list: the converter turns the bundled sample into
// ALLFILES.EXE with a shipped viewer file, and ./ALLFILES.EXE runs under a
// pseudo-terminal as a caller would run it, in both editions.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "converted_folder.h"
#include "editions.h"
#include "sample_list.h"
#include "screen_checks.h"

namespace endtoend {
namespace {

constexpr int kBlack = 0, kBlue = 1, kLightGrey = 7, kLightCyan = 11, kYellow = 14;

const std::string kLongAreaName = "Long Shareware List";
constexpr int kLongAreaFiles = 100;

int length(const std::string& ascii) { return static_cast<int>(ascii.size()); }

// The menu's box as its rules place it for these names.
struct MenuGeometry {
  int width;    // W: the longest name or the title
  int column;   // C: where area rows start
  int rows;     // R: area rows in the box
};

MenuGeometry menuGeometry(const std::vector<std::string>& names, const std::string& title) {
  int width = length(title);
  for (const std::string& name : names) width = std::max(width, length(name));
  return MenuGeometry{width, 39 - width / 2, std::min(static_cast<int>(names.size()), 15)};
}

std::string padded(const std::string& s, int width) {
  std::string out = s;
  out.resize(std::max(width, length(s)), ' ');
  return out;
}

// Row r of a page whose top is `top`: the area's line, cut to 80 columns.
std::string pageRow(const SampleArea& area, int top, int r) {
  size_t line = static_cast<size_t>(top + r - 1);
  if (line >= area.lines.size()) return "";
  return withoutTrailingBlanks(utf8FromCp437(area.lines[line].substr(0, 80)));
}

class ViewerSession : public testing::TestWithParam<const EditionTexts*> {
 protected:
  void SetUp() override {
    std::string why;
    if (!canRunViewer(texts(), why)) GTEST_SKIP() << why;
  }

  const EditionTexts& texts() const { return *GetParam(); }

  // Converts `list`, starts the viewer and goes past the start prompt.
  void openMenu(const SampleList& list) {
    list_ = list;
    folder_ = std::make_unique<ConvertedFolder>(list_, texts());
    ASSERT_TRUE(folder_->ok()) << folder_->problem();
    screen_ = folder_->start();
    ASSERT_TRUE(screen_->waitFor(texts().startPrompt)) << screen_->dump();
    screen_->press(kEnter);
    ASSERT_TRUE(screen_->waitFor(texts().menuStatus)) << screen_->dump();
    menu_ = menuGeometry(folder_->indexNames(), texts().menuTitle);
  }

  bool highlighted(int boxRow) const { return screen_->background(boxRow, menu_.column) == kLightGrey; }

  // Enter on the highlighted area; waits for its first page. The waiting
  // text reaches the terminal before the search, however short it is.
  void openArea(const SampleArea& area) {
    const size_t before = screen_->session().output().size();
    screen_->press(kEnter);
    ASSERT_TRUE(screen_->waitUntil([&] {
      return screen_->row(25) == texts().viewStatus && screen_->row(1) == pageRow(area, 0, 1);
    })) << screen_->dump();
    const std::string sent = screen_->session().output().substr(before);
    const size_t waiting = sent.find(withoutTrailingBlanks(texts().searching));
    EXPECT_NE(waiting, std::string::npos) << "the waiting text was not shown";
    EXPECT_NE(sent.find("...", waiting), std::string::npos) << "the dots after the waiting text";
  }

  void expectPage(const SampleArea& area, int top) {
    for (int r = 1; r <= 24; ++r) EXPECT_EQ(screen_->row(r), pageRow(area, top, r)) << "row " << r;
    EXPECT_EQ(screen_->row(25), texts().viewStatus);
  }

  void expectHelpBox(const std::vector<std::string>& lines, const std::string& prompt) {
    int n = static_cast<int>(lines.size());
    int width = length(texts().helpTitle);
    for (const std::string& line : lines) width = std::max(width, length(line));
    int text = 41 - width / 2;
    int left = text - 2;
    EXPECT_EQ(screen_->cells(7, left, width + 4), "╔" + repeated("═", width + 2) + "╗");
    int titleColumn = 40 - length(texts().helpTitle) / 2;
    std::string titleRow(width + 2, ' ');
    titleRow.replace(titleColumn - (left + 1), texts().helpTitle.size(), texts().helpTitle);
    EXPECT_EQ(screen_->cells(8, left, width + 4), "║" + titleRow + "║");
    EXPECT_EQ(screen_->foreground(8, titleColumn), kYellow);
    EXPECT_EQ(screen_->cells(9, left, width + 4), "╟" + repeated("─", width + 2) + "╢");
    for (int i = 1; i <= n; ++i) {
      EXPECT_EQ(screen_->cells(9 + i, left, width + 4), "║ " + padded(lines[i - 1], width) + " ║") << "key line " << i;
      EXPECT_EQ(screen_->foreground(9 + i, text), kLightGrey);
      EXPECT_EQ(screen_->background(9 + i, text), kBlue);
    }
    EXPECT_EQ(screen_->cells(n + 10, left, width + 4), "╚" + repeated("═", width + 2) + "╝");
    EXPECT_EQ(screen_->foreground(7, left), kLightCyan);
    EXPECT_EQ(screen_->row(25), prompt);
  }

  SampleList list_;
  std::unique_ptr<ConvertedFolder> folder_;
  std::unique_ptr<Screen> screen_;
  MenuGeometry menu_{};
};

TEST_P(ViewerSession, TheIndexHoldsTheSampleAreasInOrder) {
  SampleList sample = bundledSample();
  ConvertedFolder folder(sample, texts());
  ASSERT_TRUE(folder.ok()) << folder.problem();
  ASSERT_EQ(folder.indexNames().size(), sample.areas.size());
  for (size_t k = 0; k < sample.areas.size(); ++k) {
    // The name stands on the heading's second line, the one the viewer checks.
    EXPECT_NE(sample.areas[k].lines.at(1).find(folder.indexNames()[k]), std::string::npos) << "area " << k + 1;
  }
  std::string viewer = readFileBytes(folder.file(texts().viewerFile));
  EXPECT_EQ(readFileBytes(folder.file("ALLFILES.EXE")).compare(0, viewer.size(), viewer), 0)
      << "ALLFILES.EXE starts with the viewer file";
}

TEST_P(ViewerSession, StartPromptWaitsForEnterOnly) {
  folder_ = std::make_unique<ConvertedFolder>(bundledSample(), texts());
  ASSERT_TRUE(folder_->ok()) << folder_->problem();
  screen_ = folder_->start();
  ASSERT_TRUE(screen_->waitFor(texts().startPrompt)) << screen_->dump();
  EXPECT_EQ(screen_->row(25), texts().startPrompt);
  EXPECT_EQ(screen_->foreground(25, 1), kYellow);
  EXPECT_EQ(screen_->background(25, 1), kBlue);
  EXPECT_EQ(screen_->background(25, 80), kBlue) << "the prompt is filled to 80 columns";
  // The title screen's plate stands under the picture.
  EXPECT_EQ(screen_->row(12), "           ▄▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▄");

  screen_->press("x");
  screen_->press(kEsc);
  screen_->press(kDown);
  screen_->settle();
  EXPECT_EQ(screen_->row(25), texts().startPrompt);
  EXPECT_FALSE(screen_->session().exited());

  screen_->press(kEnter);
  EXPECT_TRUE(screen_->waitFor(texts().menuStatus)) << screen_->dump();
}

// At 80 x 24 only the size notice shows: keys typed then do nothing, and
// the title screen is back as it was once the terminal has 25 rows.
TEST_P(ViewerSession, KeysDoNothingWhileTheTerminalIsTooSmall) {
  folder_ = std::make_unique<ConvertedFolder>(bundledSample(), texts());
  ASSERT_TRUE(folder_->ok()) << folder_->problem();
  screen_ = folder_->start();
  ASSERT_TRUE(screen_->waitFor(texts().startPrompt)) << screen_->dump();
  const std::string titleScreen = screen_->session().terminal().screenText();
  screen_->session().resize(24, 80);
  ASSERT_TRUE(screen_->waitFor("Please make this terminal at least 80 x 25.")) << screen_->dump();
  screen_->press(kEnter);
  screen_->press(kDown);
  screen_->press(kDown);
  screen_->press(kEnter);
  screen_->settle();
  screen_->session().resize(25, 80);
  ASSERT_TRUE(screen_->waitFor(texts().startPrompt)) << screen_->dump();
  EXPECT_EQ(screen_->session().terminal().screenText(), titleScreen);
  screen_->press(kEnter);
  EXPECT_TRUE(screen_->waitFor(texts().menuStatus)) << screen_->dump();
}

TEST_P(ViewerSession, MenuBoxStandsAtItsComputedColumns) {
  ASSERT_NO_FATAL_FAILURE(openMenu(bundledSample()));
  const std::vector<std::string>& names = folder_->indexNames();
  int w = menu_.width, c = menu_.column, r = menu_.rows;
  int titleColumn = 40 - length(texts().menuTitle) / 2;

  EXPECT_EQ(screen_->cells(4, c - 2, w + 6), "╔" + repeated("═", w + 4) + "╗");
  EXPECT_EQ(screen_->cells(5, c - 2, 1), "║");
  EXPECT_EQ(screen_->cells(5, c + w + 3, 1), "║");
  EXPECT_EQ(screen_->cells(5, titleColumn, length(texts().menuTitle)), texts().menuTitle);
  EXPECT_EQ(screen_->cells(6, c - 2, w + 6), "╟" + repeated("─", w + 4) + "╢");
  for (int k = 1; k <= r; ++k)
    EXPECT_EQ(screen_->cells(6 + k, c - 2, w + 6), "║  " + padded(names[k - 1], w) + "  ║") << "area " << k;
  EXPECT_EQ(screen_->cells(7 + r, c - 2, w + 6), "╚" + repeated("═", w + 4) + "╝");
  EXPECT_EQ(screen_->row(25), texts().menuStatus);

  EXPECT_EQ(screen_->foreground(4, c - 2), kLightCyan);
  EXPECT_EQ(screen_->background(4, c - 2), kBlue);
  EXPECT_EQ(screen_->foreground(5, titleColumn), kYellow);
  EXPECT_EQ(screen_->foreground(7, c + 1), kBlack) << "the first area is highlighted";
  EXPECT_EQ(screen_->background(7, c), kLightGrey);
  EXPECT_EQ(screen_->foreground(8, c + 1), kLightGrey);
  EXPECT_EQ(screen_->background(8, c), kBlue);
  EXPECT_FALSE(screen_->session().terminal().cursorVisible());

  screen_->press(kDown);
  EXPECT_TRUE(screen_->waitUntil([&] { return highlighted(8) && !highlighted(7); }));
  screen_->press(kEnd);
  EXPECT_TRUE(screen_->waitUntil([&] { return highlighted(6 + r) && !highlighted(8); }));
  screen_->press(kHome);
  EXPECT_TRUE(screen_->waitUntil([&] { return highlighted(7) && !highlighted(6 + r); }));
}

TEST_P(ViewerSession, AreaShowsItsFirstPageAndItsHelp) {
  ASSERT_NO_FATAL_FAILURE(openMenu(bundledSample()));
  screen_->press(kDown);
  ASSERT_TRUE(screen_->waitUntil([&] { return highlighted(8); }));
  const SampleArea& area = list_.areas.at(1);
  ASSERT_NO_FATAL_FAILURE(openArea(area));
  expectPage(area, 0);
  EXPECT_EQ(screen_->foreground(1, 1), kLightGrey);
  EXPECT_EQ(screen_->background(1, 1), kBlack);
  EXPECT_EQ(screen_->foreground(25, 1), kYellow);
  EXPECT_EQ(screen_->background(25, 1), kBlue);

  screen_->press(kF1);
  ASSERT_TRUE(screen_->waitFor(texts().viewHelpPrompt)) << screen_->dump();
  expectHelpBox(texts().viewHelp, texts().viewHelpPrompt);

  screen_->press("x");
  ASSERT_TRUE(screen_->waitFor(texts().viewStatus)) << screen_->dump();
  expectPage(area, 0);

  screen_->press(kEsc);
  ASSERT_TRUE(screen_->waitFor(texts().menuStatus)) << screen_->dump();
  EXPECT_TRUE(highlighted(8)) << "back on the same area";
}

TEST_P(ViewerSession, EndShowsTheLastPageOfALongArea) {
  ASSERT_NO_FATAL_FAILURE(openMenu(withLongArea(bundledSample(), kLongAreaName, kLongAreaFiles)));
  ASSERT_EQ(folder_->indexNames().back(), kLongAreaName);
  screen_->press(kEnd);
  ASSERT_TRUE(screen_->waitUntil([&] { return highlighted(6 + menu_.rows); }));
  const SampleArea& area = list_.areas.back();
  int count = static_cast<int>(area.lines.size());
  ASSERT_GT(count, 48);
  ASSERT_NO_FATAL_FAILURE(openArea(area));
  expectPage(area, 0);

  screen_->press(kEnd);
  ASSERT_TRUE(screen_->waitUntil([&] { return screen_->row(24) == pageRow(area, count - 24, 24); }))
      << screen_->dump();
  expectPage(area, count - 24);

  screen_->press(kHome);
  ASSERT_TRUE(screen_->waitUntil([&] { return screen_->row(1) == pageRow(area, 0, 1); }));
  screen_->press(kPgDn);
  ASSERT_TRUE(screen_->waitUntil([&] { return screen_->row(1) == pageRow(area, 24, 1); }));
  expectPage(area, 24);
}

TEST_P(ViewerSession, MenuHelpThenTheMenuAgain) {
  ASSERT_NO_FATAL_FAILURE(openMenu(bundledSample()));
  screen_->press(kF1);
  ASSERT_TRUE(screen_->waitFor(texts().menuHelpPrompt)) << screen_->dump();
  expectHelpBox(texts().menuHelp, texts().menuHelpPrompt);

  screen_->press(kEsc);  // closes the help screen only
  ASSERT_TRUE(screen_->waitFor(texts().menuStatus)) << screen_->dump();
  EXPECT_EQ(screen_->cells(4, menu_.column - 2, 1), "╔");
  EXPECT_TRUE(highlighted(7));
  EXPECT_FALSE(screen_->session().exited());
}

TEST_P(ViewerSession, EscLeavesThroughTheFarewellScreen) {
  ASSERT_NO_FATAL_FAILURE(openMenu(bundledSample()));
  screen_->press(kEsc);
  ASSERT_TRUE(screen_->waitFor(texts().farewellPrompt)) << screen_->dump();
  EXPECT_EQ(screen_->row(25), texts().farewellPrompt);
  EXPECT_EQ(screen_->row(6), texts().networksHeading);
  EXPECT_FALSE(screen_->session().exited()) << "the farewell screen waits for a key";

  screen_->press("x");
  ASSERT_TRUE(screen_->session().waitForExit());
  EXPECT_EQ(screen_->session().exitStatus(), 0);
  for (int r = 1; r <= 25; ++r) EXPECT_EQ(screen_->row(r), "") << "row " << r << " after the end";
}

INSTANTIATE_TEST_SUITE_P(BothEditions, ViewerSession, testing::Values(&englishEdition(), &dutchEdition()),
                         [](const testing::TestParamInfo<const EditionTexts*>& param) {
                           return std::string(param.param->name);
                         });

}  // namespace
}  // namespace endtoend
