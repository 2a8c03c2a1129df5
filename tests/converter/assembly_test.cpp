// The output assembly: ALLFILES.EXE's three regions, the progress bars,
// the refusals of unusable viewer files and indexes, and what each end
// leaves in the folder.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <random>

#include "converter_harness.h"

namespace convtest {
namespace {

const std::string kFF = "\x0c\r\n";

std::string viewerBytes(size_t size) {
  std::mt19937 random(static_cast<unsigned>(size));
  std::string bytes;
  for (size_t i = 0; i < size; ++i) bytes += static_cast<char>(random() & 0xFF);
  return bytes;
}

std::string arrowControl() { return crlf({"BEGINHEAD", "AREA>", "      @@@@@@@@@@@@@@@@@@@@", "ENDHEAD"}); }

// A short list in the "AREA>" format with two areas.
std::string twoAreas() { return crlf({"banner", "AREA> Games", "GAME.ZIP", "AREA> Tools", "TOOL.ZIP"}); }

std::vector<Bar> barsOn(int row) {
  std::vector<Bar> on;
  for (const Bar& b : barsDrawn()) {
    if (b.row == row) on.push_back(b);
  }
  return on;
}

std::vector<Bar> bars(int row, std::initializer_list<int64_t> percents) {
  std::vector<Bar> expected;
  for (int64_t p : percents) expected.push_back(Bar{p, row});
  return expected;
}

struct ViewerCase {
  size_t size;
  std::vector<int64_t> bars;
};

void PrintTo(const ViewerCase& c, std::ostream* os) { *os << c.size << " bytes"; }

class UsableViewer : public ConverterTest, public ::testing::WithParamInterface<ViewerCase> {};

TEST_P(UsableViewer, IsPaddedTo40000) {
  const ViewerCase& c = GetParam();
  std::string viewer = viewerBytes(c.size);
  writeFile("LSTWRAP.OV2", viewer);
  writeFile("LSTWRAP.CTL", arrowControl());
  writeFile("BOARD.LST", twoAreas());
  writeFile("ALLFILES.EXE", "earlier");
  EXPECT_EQ(runConverter("BOARD.LST /N"), 0);

  std::string all = readFile("ALLFILES.EXE");
  Output out = splitOutput(all);
  EXPECT_EQ(out.viewer, viewer + std::string(40000 - c.size, ' '));
  std::string index = crlf({"1", "45128", "Games", "45128", "Tools", "<NO MORE AREA'S>"});
  EXPECT_EQ(out.index, index + std::string(15000 - index.size(), ' '));
  std::string copy = kFF + kFF + crlf({"AREA> Games", "GAME.ZIP"}) + kFF + crlf({"AREA> Tools", "TOOL.ZIP"});
  EXPECT_EQ(out.listCopy, copy);
  EXPECT_EQ(all.size(), 55000 + copy.size());

  std::vector<int64_t> step2;
  for (const Bar& b : barsOn(9)) step2.push_back(b.percent);
  EXPECT_EQ(step2, c.bars);
  EXPECT_EQ(barsOn(12), bars(12, {100, 100, 100}));
  EXPECT_EQ(barsOn(15), bars(15, {100, 100}));

  EXPECT_EQ(folderNames(), (std::vector<std::string>{"ALLFILES.EXE", "BOARD.LST", "LSTWRAP.CTL", "LSTWRAP.OV2"}));
  struct stat info;
  ASSERT_EQ(stat("ALLFILES.EXE", &info), 0);
  EXPECT_NE(info.st_mode & S_IXUSR, 0u);
  // After the key the screen is cleared grey on black.
  EXPECT_TRUE(screenLines().empty());
  EXPECT_EQ(backgroundAt(1, 1), 0);
}

INSTANTIATE_TEST_SUITE_P(Sizes, UsableViewer,
                         ::testing::Values(ViewerCase{1, {100, 100, 100, 100}},
                                           ViewerCase{5000, {100, 100, 100, 100}},
                                           ViewerCase{30000, {66, 100, 100, 100}},
                                           ViewerCase{39999, {50, 100, 100, 100}}));

// What each step has written on the progress screen by the time the next
// bar is drawn: its step line, its text and the bars before it.
std::string rowOf(const platform::ScreenImage& screen, int r, int first, int last) {
  std::string s;
  for (int c = first; c <= last; ++c) s += static_cast<char>(screen.cells[r - 1][c - 1].glyph);
  return s;
}
int fgOf(const platform::ScreenImage& screen, int r, int c) { return screen.cells[r - 1][c - 1].attribute & 15; }
int bgOf(const platform::ScreenImage& screen, int r, int c) { return (screen.cells[r - 1][c - 1].attribute >> 4) & 7; }

// A bar of `percent` from column 3: cells 1-23, the number in light red in
// place of cells 24-28, cells 29-50; then the frame's blank interior.
void expectBar(const platform::ScreenImage& screen, int r, int percent) {
  std::string cells = repeat(219, percent / 2) + repeat(178, 50 - percent / 2);
  char number[16];
  snprintf(number, sizeof number, " %3d ", percent);
  EXPECT_EQ(rowOf(screen, r, 3, 53), cells.substr(0, 23) + number + cells.substr(28) + " ") << "row " << r;
  for (int c = 3; c <= 52; ++c) {
    EXPECT_EQ(fgOf(screen, r, c), c >= 26 && c <= 30 ? 12 : 15) << "row " << r << " column " << c;
    EXPECT_EQ(bgOf(screen, r, c), 1) << "row " << r << " column " << c;
  }
}

void expectYellowText(const platform::ScreenImage& screen, int r, const std::string& text) {
  EXPECT_EQ(rowOf(screen, r, 3, 2 + static_cast<int>(text.size())), text) << "row " << r;
  for (int c = 3; c < 3 + static_cast<int>(text.size()); ++c) {
    EXPECT_EQ(fgOf(screen, r, c), 14) << "row " << r << " column " << c;
    EXPECT_EQ(bgOf(screen, r, c), 1) << "row " << r << " column " << c;
  }
  // What follows is the frame's white interior, not written by the step.
  EXPECT_EQ(fgOf(screen, r, 3 + static_cast<int>(text.size())), 15) << "row " << r;
}

TEST_F(ConverterTest, StepsWriteTheirLinesTextsAndBars) {
  std::vector<std::string> lines = {"AREA> Games"};
  for (int i = 0; i < 500; ++i) lines.push_back("GAME" + std::to_string(i) + ".ZIP  " + std::string(80, 'g'));
  writeFile("LSTWRAP.OVL", viewerBytes(30000));
  writeFile("LSTWRAP.CTL", arrowControl());
  writeFile("BOARD.LST", crlf(lines));
  EXPECT_EQ(runConverter("BOARD.LST /E"), 0);
  int64_t copy = static_cast<int64_t>(readFile("ALLFILES.EXE").size()) - 55000;
  ASSERT_GT(copy, 40000);
  ASSERT_LT(copy, 60000);
  int64_t third = 100 * 40000 / copy;
  EXPECT_EQ(barsDrawn(), (std::vector<Bar>{{66, 9}, {100, 9}, {100, 9}, {100, 9}, {100, 12}, {100, 12}, {100, 12},
                                           {100 * 20000 / copy, 15}, {third, 15}, {100, 15}, {100, 15}}));
  const std::vector<platform::ScreenImage>& screens = screensBeforeBars();
  ASSERT_EQ(screens.size(), 11u);

  expectYellowText(screens[0], 24, "STEP 2/4");
  expectYellowText(screens[0], 8, "Creating .EXE-code !");
  expectBar(screens[1], 9, 66);

  expectYellowText(screens[4], 24, "STEP 3/4");
  expectYellowText(screens[4], 11, "Currently pasting Data to Exe-code !");
  expectBar(screens[4], 9, 100);

  expectYellowText(screens[7], 24, "STEP 4/4");
  // The step-4 text is followed by 28 blanks of its own.
  expectYellowText(screens[7], 14, "Currently pasting Allfiles-list to Exe-code !" + std::string(28, ' '));
  expectBar(screens[7], 12, 100);
  expectBar(screens[9], 15, static_cast<int>(third));
  // The scan's rows and its <ESC> line stay on the screen throughout.
  EXPECT_EQ(rowOf(screens[10], 23, 65, 78), "<ESC> to quit.");
  EXPECT_EQ(rowOf(screens[10], 5, 3, 29), "Currently found    1 area's");
}

class UnusableViewer : public ConverterTest, public ::testing::WithParamInterface<size_t> {};

TEST_P(UnusableViewer, IsRefusedBeforeAnythingIsWritten) {
  writeFile("LSTWRAP.OVL", viewerBytes(GetParam()));
  writeFile("LSTWRAP.CTL", arrowControl());
  writeFile("BOARD.LST", twoAreas());
  writeFile("ALLFILES.EXE", "earlier");
  EXPECT_EQ(runConverter("BOARD.LST /E"), 1);
  EXPECT_EQ(rowPart(9, 1, 79),
            "File LSTWRAP.OVL has " + std::to_string(GetParam()) + " bytes; a viewer file has 1 to 39999 !");
  EXPECT_EQ(foregroundAt(9, 1), 14);
  EXPECT_EQ(backgroundAt(9, 1), 1);
  EXPECT_TRUE(barsDrawn().empty());
  EXPECT_EQ(readFile("ALLFILES.EXE"), "earlier");
  EXPECT_EQ(folderNames(), (std::vector<std::string>{"ALLFILES.EXE", "BOARD.LST", "LSTWRAP.CTL", "LSTWRAP.OVL",
                                                     "TMP$$$$$.$$$", "TMP2$$$$.$$$"}));
}

INSTANTIATE_TEST_SUITE_P(Sizes, UnusableViewer, ::testing::Values(0, 40000, 45000));

TEST_F(ConverterTest, MissingViewerFileLeavesTheScratchFiles) {
  writeFile("LSTWRAP.OVL", viewerBytes(100));  // the other edition's
  writeFile("LSTWRAP.CTL", arrowControl());
  writeFile("BOARD.LST", twoAreas());
  writeFile("ALLFILES.EXE", "earlier");
  EXPECT_EQ(runConverter("BOARD.LST /N"), 1);
  EXPECT_EQ(rowPart(9, 1, 79), "File LSTWRAP.OV2 was not found !");
  EXPECT_EQ(foregroundAt(9, 1), 14);
  EXPECT_EQ(readFile("ALLFILES.EXE"), "earlier");
  EXPECT_EQ(folderNames(), (std::vector<std::string>{"ALLFILES.EXE", "BOARD.LST", "LSTWRAP.CTL", "LSTWRAP.OVL",
                                                     "TMP$$$$$.$$$", "TMP2$$$$.$$$"}));
}

// A list in a wide-span format: the names make the index as long as needed.
std::string areasList(int areas, size_t lastNameLength) {
  std::vector<std::string> lines;
  for (int i = 0; i < areas; ++i) {
    std::string name = "Area number " + std::to_string(i) + " with a long descriptive name";
    if (i == areas - 1) name = std::string(lastNameLength, 'L');
    lines.push_back("AREA> " + name);
    lines.push_back("FILE.ZIP");
  }
  return crlf(lines);
}

std::string wideControl() { return crlf({"BEGINHEAD", "AREA>", "      " + repeat('@', 60), "ENDHEAD"}); }

// Runs a scan without a viewer file and answers the index's length.
size_t indexLengthOf(const std::string& list) {
  writeFile("LSTWRAP.CTL", wideControl());
  writeFile("BOARD.LST", list);
  runConverter("BOARD.LST /E");
  return readFile("TMP$$$$$.$$$").size();
}

// The list whose index has exactly `target` bytes: as many areas as leave
// room, the last name making up the rest (1 to 60 bytes).
std::string listWithIndexOf(size_t target) {
  for (int areas = 250; areas < 320; ++areas) {
    size_t base = indexLengthOf(areasList(areas, 1));
    if (base > target) break;
    if (target - base > 59) continue;
    std::string list = areasList(areas, 1 + (target - base));
    EXPECT_EQ(indexLengthOf(list), target);
    return list;
  }
  ADD_FAILURE() << "no list for an index of " << target;
  return "";
}

TEST_F(ConverterTest, IndexOf14999BytesFits) {
  std::string list = listWithIndexOf(14999);
  writeFile("LSTWRAP.OVL", viewerBytes(20000));
  EXPECT_EQ(runConverter("BOARD.LST /E"), 0);
  Output out = splitOutput(readFile("ALLFILES.EXE"));
  EXPECT_EQ(out.index.back(), ' ');
  EXPECT_EQ(out.index.substr(14981, 18), "<NO MORE AREA'S>\r\n");
}

TEST_F(ConverterTest, IndexOf15000BytesIsRefused) {
  std::string list = listWithIndexOf(15000);
  writeFile("LSTWRAP.OVL", viewerBytes(20000));
  writeFile("ALLFILES.EXE", "earlier");
  EXPECT_EQ(runConverter("BOARD.LST /E"), 1);
  EXPECT_EQ(rowPart(9, 1, 79), "The area index has 15000 bytes; at most 14999 fit !");
  EXPECT_EQ(foregroundAt(9, 1), 14);
  EXPECT_EQ(readFile("ALLFILES.EXE"), "earlier");
  EXPECT_EQ(folderNames(), (std::vector<std::string>{"ALLFILES.EXE", "BOARD.LST", "LSTWRAP.CTL", "LSTWRAP.OVL",
                                                     "TMP$$$$$.$$$", "TMP2$$$$.$$$"}));
}

TEST_F(ConverterTest, ListCopyOfExactly40000BytesIsTwoChunks) {
  std::vector<std::string> lines = {"AREA> Games"};
  for (int i = 0; i < 399; ++i) lines.push_back(std::string(98, 'x'));
  lines.push_back(std::string(79, 'y'));
  writeFile("LSTWRAP.OVL", viewerBytes(20000));
  writeFile("LSTWRAP.CTL", arrowControl());
  writeFile("BOARD.LST", crlf(lines));
  EXPECT_EQ(runConverter("BOARD.LST /E"), 0);
  Output out = splitOutput(readFile("ALLFILES.EXE"));
  EXPECT_EQ(out.listCopy.size(), 40000u);
  EXPECT_EQ(out.listCopy, kFF + kFF + crlf(lines));
  EXPECT_EQ(barsOn(15), bars(15, {50, 100, 100}));
}

// Past 16 MB a single-precision length would lose bytes; the copy is whole.
TEST_F(ConverterTest, ListOfMoreThan16MegabytesIsCopiedWhole) {
  std::string list;
  list.reserve(17u << 20);
  int area = 0;
  while (list.size() < (17u << 20) + 12345) {
    list += "AREA> Area " + std::to_string(area++) + "\r\n";
    for (int i = 0; i < 5000; ++i) list += "FILE" + std::to_string(i) + ".ZIP   12,345  01-02-95  Some description\r\n";
  }
  list += "last line without a line end";
  writeFile("LSTWRAP.OVL", viewerBytes(30000));
  writeFile("LSTWRAP.CTL", arrowControl());
  writeFile("BOARD.LST", list);
  EXPECT_EQ(runConverter("BOARD.LST /E"), 0);
  std::string all = readFile("ALLFILES.EXE");
  // The copy is the list with two form-feed lines in front of the first
  // heading, one before every other, and a line end after the last line.
  size_t expectedCopy = list.size() + 2 + static_cast<size_t>(area + 1) * 3;
  EXPECT_EQ(all.size(), 55000 + expectedCopy);
  EXPECT_EQ(all.substr(all.size() - 30), "last line without a line end\r\n");
  EXPECT_EQ(barsOn(15).back(), (Bar{100, 15}));
  EXPECT_EQ(folderNames(), (std::vector<std::string>{"ALLFILES.EXE", "BOARD.LST", "LSTWRAP.CTL", "LSTWRAP.OVL"}));
}

// The viewer's search: from byte position - 1500 counted from 1, line by
// line, to a form-feed line whose line `lead` after holds the name (in its
// first 80 bytes). Answers that form-feed line's offset, or npos.
size_t readerFinds(const std::string& all, int64_t position, int lead, const std::string& name) {
  size_t at = static_cast<size_t>(position - 1501);
  auto nextLine = [&](size_t from) {
    size_t end = all.find('\r', from);
    if (end == std::string::npos) return all.size();
    return end + 1 < all.size() && all[end + 1] == '\n' ? end + 2 : end + 1;
  };
  while (at < all.size()) {
    size_t line = at;
    at = nextLine(at);
    if (all[line] != '\x0c') continue;
    size_t target = at;
    for (int i = 1; i < lead; ++i) target = nextLine(target);
    if (all.substr(target, 80).find(name) != std::string::npos) return line;
  }
  return std::string::npos;
}

TEST_F(ConverterTest, SampleListConvertsWithTheBundledControlFile) {
  writeFile("LSTWRAP.CTL", readFile(std::string(LST_SOURCE_DIR) + "/examples/LSTWRAP.CTL"));
  writeFile("BOARD.LST", readFile(std::string(LST_SOURCE_DIR) + "/examples/BOARD.LST"));
  writeFile("LSTWRAP.OVL", viewerBytes(25000));
  EXPECT_EQ(runConverter("BOARD.LST /E"), 0);
  std::string all = readFile("ALLFILES.EXE");
  std::vector<std::string> index = indexLines(splitOutput(all).index);
  ASSERT_GE(index.size(), 2u);
  EXPECT_EQ(index.front(), "2");
  EXPECT_EQ(index.back(), "<NO MORE AREA'S>");
  size_t areas = (index.size() - 2) / 2;
  EXPECT_GE(areas, 5u);
  EXPECT_LE(areas, 8u);
  // Every area's form-feed line (after the one that opens the copy) is where
  // the viewer's search from its recorded position ends.
  std::vector<size_t> formFeeds;
  for (size_t at = all.find("\n\x0c\r\n", 55000); at != std::string::npos; at = all.find("\n\x0c\r\n", at + 1)) {
    formFeeds.push_back(at + 1);
  }
  ASSERT_EQ(formFeeds.size(), areas);
  for (size_t i = 0; i < areas; ++i) {
    EXPECT_EQ(readerFinds(all, std::stoll(index[1 + 2 * i]), 2, index[2 + 2 * i]), formFeeds[i]) << index[2 + 2 * i];
  }
}

}  // namespace
}  // namespace convtest
