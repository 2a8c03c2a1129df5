// The area scan: which lines start headings, what the index and the list
// copy receive, and how the scan ends. The viewer file is left out, so
// every successful scan stops at the assembly's "was not found" message
// with its scratch files and its screen as the scan left them.
#include <gtest/gtest.h>

#include <algorithm>

#include "converter/area_scan.h"
#include "converter_harness.h"
#include "runtime/console.h"

namespace convtest {
namespace {

const std::string kFF = "\x0c";
const std::string kIndexName = "TMP$$$$$.$$$";
const std::string kCopyName = "TMP2$$$$.$$$";

struct Scan {
  int status;
  std::vector<std::string> index;  // lines of the scratch index
  std::string copy;                // the scratch list copy
};

Scan scanList(const std::string& control, const std::string& list, const std::string& keys = "") {
  writeFile("LSTWRAP.CTL", control);
  writeFile("BOARD.LST", list);
  Scan s;
  s.status = runConverter("BOARD.LST /E", keys);
  s.index = indexLines(readFile(kIndexName));
  s.copy = readFile(kCopyName);
  return s;
}

// The position value of an area whose name's line ends `bytes` into the list.
std::string position(int64_t bytes) {
  int64_t units = (bytes + 127) / 128;
  if (units < 1) units = 1;
  return std::to_string(45000 + 128 * units);
}

int64_t lengthOf(const std::vector<std::string>& lines) { return static_cast<int64_t>(crlf(lines).size()); }

// A header of the form "AREA>" with the "@" run (from column 7) on line A.
std::string arrowControl(int spanLine) {
  std::vector<std::string> lines = {"BEGINHEAD"};
  for (int i = 1; i <= spanLine; ++i) {
    if (i == spanLine) {
      lines.push_back(i == 1 ? "AREA> @@@@@@@@@@" : "      @@@@@@@@@@");
    } else {
      lines.push_back(i == 1 ? "AREA>" : "more");
    }
  }
  lines.push_back("ENDHEAD");
  return crlf(lines);
}

void expectStoppedAtViewerFile(const Scan& s) {
  EXPECT_EQ(s.status, 1);
  EXPECT_EQ(rowPart(9, 1, 79), "File LSTWRAP.OVL was not found !");
  EXPECT_EQ(rt::cursorRow(), 10);  // the message ends with a line end
  EXPECT_EQ(rt::cursorColumn(), 1);
  EXPECT_FALSE(fileExists("TMP3$$$$.$$$"));
  EXPECT_FALSE(fileExists("ALLFILES.EXE"));
}

TEST_F(ConverterTest, SampleFormatDropsTheBannerAndIndexesEveryArea) {
  std::vector<std::string> banner = {"+--------------+", "| Sample board |", "+--------------+", ""};
  std::vector<std::string> area1 = {boxTop(), boxName("Utilities"), boxBottom()};
  std::vector<std::string> files1 = {"UTIL1.ZIP  1,024  01-01-95  A utility", ""};
  std::vector<std::string> area2 = {boxTop(), boxName("Games"), boxBottom()};
  std::vector<std::string> files2 = {"GAME1.ZIP  2,048  02-02-95  A game"};
  std::vector<std::string> all = banner;
  for (const auto* part : {&area1, &files1, &area2, &files2}) all.insert(all.end(), part->begin(), part->end());

  Scan s = scanList(boxControlFile(), crlf(all));
  expectStoppedAtViewerFile(s);
  int64_t name1End = lengthOf(banner) + lengthOf({boxTop(), boxName("Utilities")});
  int64_t name2End = lengthOf(banner) + lengthOf(area1) + lengthOf(files1) + lengthOf({boxTop(), boxName("Games")});
  EXPECT_EQ(s.index, (std::vector<std::string>{"2", position(name1End), "Utilities", position(name2End), "Games",
                                               "<NO MORE AREA'S>"}));
  EXPECT_EQ(s.copy, kFF + "\r\n" + kFF + "\r\n" + crlf(area1) + crlf(files1) + kFF + "\r\n" + crlf(area2) +
                        crlf(files2));
}

// The worked header: its closing rule is its lead line, so the closing line
// of every heading starts a heading of its own, whose "name" is cut from the
// line after it.
TEST_F(ConverterTest, WorkedHeaderClosingRuleStartsAHeadingOfItsOwn) {
  std::string rule = repeat(205, 78);
  std::string control = crlf({"BEGINHEAD", "", rule, "  " + repeat('@', 40), rule, "ENDHEAD"});
  std::vector<std::string> list = {"Board banner", rule,       "  Area One", rule, "  FIRST.ZIP  An archive",
                                   "  SECOND.ZIP Another",   rule, "  Area Two", rule, "  LAST.ZIP   The end"};
  Scan s = scanList(control, crlf(list));
  expectStoppedAtViewerFile(s);
  auto upTo = [&](size_t lastLine) {
    return lengthOf(std::vector<std::string>(list.begin(), list.begin() + static_cast<long>(lastLine) + 1));
  };
  // The second heading of each pair takes the line after the closing rule;
  // the last one's name line is the list's last line, so it gets no pair.
  EXPECT_EQ(s.index, (std::vector<std::string>{"2", position(upTo(2)), "Area One", position(upTo(4)),
                                               "FIRST.ZIP  An archive", position(upTo(7)), "Area Two",
                                               "<NO MORE AREA'S>"}));
  std::string ff = kFF + "\r\n";
  EXPECT_EQ(s.copy, ff + ff + crlf({rule, "  Area One"}) + ff + crlf({rule, list[4], list[5]}) + ff +
                        crlf({rule, "  Area Two"}) + ff + crlf({rule, list[9]}));
}

TEST_F(ConverterTest, HeadingPrefixNeedsThreeCharactersEitherWay) {
  std::string control = crlf({"BEGINHEAD", "ABCDEF", "   @@@@", "ENDHEAD"});  // F 1, A 2: name from line 1
  Scan s = scanList(control, crlf({"ABCDEF One", "AB", "ABC", "ABCDEFGHIJ", "ABD no", "ABCDE"}));
  expectStoppedAtViewerFile(s);
  std::string ff = kFF + "\r\n";
  EXPECT_EQ(s.copy, ff + ff + crlf({"ABCDEF One", "AB"}) + ff + crlf({"ABC"}) + ff + crlf({"ABCDEFGHIJ", "ABD no"}) +
                        ff + crlf({"ABCDE"}));
  // "ABCDE" is the last line: counted, not indexed.
  EXPECT_EQ(s.index, (std::vector<std::string>{"1", position(12), "DEF", position(12 + 4 + 5), "",
                                               position(12 + 4 + 5 + 12), "DEFG", "<NO MORE AREA'S>"}));
}

struct SpanCase {
  int spanLine;
  std::vector<std::string> list;
  std::vector<std::string> index;  // without line 1 and the marker
  std::vector<std::vector<std::string>> copyParts;  // each after a form-feed line
};

void PrintTo(const SpanCase& c, std::ostream* os) { *os << "A = " << c.spanLine; }

class SpanLine : public ConverterTest, public ::testing::WithParamInterface<SpanCase> {};

// The name comes from heading line max(1, A - 1); A - 2 further lines are
// read with the heading's first line.
TEST_P(SpanLine, TakesTheNameFromTheLineBeforeTheSpanLine) {
  const SpanCase& c = GetParam();
  Scan s = scanList(arrowControl(c.spanLine), crlf(c.list));
  expectStoppedAtViewerFile(s);
  std::vector<std::string> index = {"1"};
  index.insert(index.end(), c.index.begin(), c.index.end());
  index.push_back("<NO MORE AREA'S>");
  EXPECT_EQ(s.index, index);
  std::string copy = kFF + "\r\n";
  for (const auto& part : c.copyParts) copy += kFF + "\r\n" + crlf(part);
  EXPECT_EQ(s.copy, copy);
}

INSTANTIATE_TEST_SUITE_P(
    Spans, SpanLine,
    ::testing::Values(
        // A = 1: the lead line holds the "@" run, so only a line with those
        // very "@" characters starts the copy; a shorter prefix is a heading.
        SpanCase{1,
                 {"banner", "AREA> One", "AREA> @@@@@@@@@@ x", "file", "AREA>", "AREA> Games", "end"},
                 {position(39), "@@@@@@@@@@", position(39 + 6 + 7), ""},
                 {{"AREA> @@@@@@@@@@ x", "file"}, {"AREA>", "AREA> Games", "end"}}},
        SpanCase{2,
                 {"AREA> Games", "file", "AREA> Tools", "end"},
                 {position(13), "Games", position(13 + 6 + 13), "Tools"},
                 {{"AREA> Games", "file"}, {"AREA> Tools", "end"}}},
        SpanCase{3,
                 {"AREA>", "      Games", "file", "AREA>", "      Tools", "end"},
                 {position(7 + 13), "Games", position(7 + 13 + 6 + 7 + 13), "Tools"},
                 {{"AREA>", "      Games", "file"}, {"AREA>", "      Tools", "end"}}},
        SpanCase{5,
                 {"AREA>", "2", "3", "      Games", "file", "AREA>", "2", "3", "      Tools", "end"},
                 {position(7 + 3 + 3 + 13), "Games", position(2 * (7 + 3 + 3 + 13) + 6), "Tools"},
                 {{"AREA>", "2", "3", "      Games", "file"}, {"AREA>", "2", "3", "      Tools", "end"}}}));

TEST_F(ConverterTest, HeadingOnTheLastLineIsCountedButNotIndexed) {
  Scan s = scanList(arrowControl(2), crlf({"AREA> One", "file", "AREA> Two"}));
  expectStoppedAtViewerFile(s);
  EXPECT_EQ(s.index, (std::vector<std::string>{"1", position(11), "One", "<NO MORE AREA'S>"}));
  std::string ff = kFF + "\r\n";
  EXPECT_EQ(s.copy, ff + ff + crlf({"AREA> One", "file"}) + ff + crlf({"AREA> Two"}));
  // The count grew with the last line, but no line followed to show it.
  EXPECT_EQ(framed(5), " Currently found    1 area's");
}

TEST_F(ConverterTest, OnlyHeadingEndsTheListSoTheIndexIsEmpty) {
  Scan s = scanList(arrowControl(3), crlf({"AREA>", "      Only"}));
  expectStoppedAtViewerFile(s);
  EXPECT_EQ(s.index, (std::vector<std::string>{"1", "<NO MORE AREA'S>"}));
  EXPECT_EQ(s.copy, kFF + "\r\n" + kFF + "\r\n" + crlf({"AREA>", "      Only"}));
}

TEST_F(ConverterTest, ListEndingInsideAHeadingsLinesFailsSilently) {
  writeFile("ALLFILES.EXE", "earlier");
  Scan s = scanList(arrowControl(5), crlf({"AREA>", "second", "third"}));
  EXPECT_EQ(s.status, 1);
  EXPECT_TRUE(screenLines().empty());
  EXPECT_EQ(s.index, (std::vector<std::string>{"1"}));
  EXPECT_EQ(s.copy, kFF + "\r\n" + kFF + "\r\n" + crlf({"AREA>", "second", "third"}));
  EXPECT_EQ(readFile("ALLFILES.EXE"), "earlier");
  EXPECT_FALSE(fileExists("TMP3$$$$.$$$"));
}

TEST_F(ConverterTest, CrOnlyLineEndsGiveTheSameCopyWithCrLf) {
  Scan s = scanList(arrowControl(2), "banner\rAREA> Games\rfile\r");
  expectStoppedAtViewerFile(s);
  EXPECT_EQ(s.index, (std::vector<std::string>{"1", position(7 + 12), "Games", "<NO MORE AREA'S>"}));
  EXPECT_EQ(s.copy, kFF + "\r\n" + kFF + "\r\n" + crlf({"AREA> Games", "file"}));
}

// Lists and control files saved with LF, CR LF or CR line ends, or a mix,
// give the same areas; the copy ends every line with CR LF whatever the list
// used, and positions count the list's own bytes.
TEST_F(ConverterTest, AnyLineEndsInListAndControlFile) {
  const std::vector<std::string> lines = {"Banner", "AREA> Games", "file one", "AREA> Tools", "file two"};
  auto joined = [&](const std::vector<std::string>& ends) {
    std::string all;
    for (size_t i = 0; i < lines.size(); ++i) all += lines[i] + ends[i % ends.size()];
    return all;
  };
  struct Case {
    const char* what;
    std::vector<std::string> listEnds;
    std::string controlEnd;
  };
  const Case cases[] = {
      {"LF", {"\n"}, "\n"},
      {"CR LF", {"\r\n"}, "\r\n"},
      {"CR", {"\r"}, "\r"},
      {"mixed", {"\n", "\r\n", "\r", "\n", "\r\n"}, "\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string control = "BEGINHEAD" + c.controlEnd + "AREA>" + c.controlEnd + "      @@@@@@@@@@" +
                          c.controlEnd + "ENDHEAD" + c.controlEnd;
    std::string list = joined(c.listEnds);
    Scan s = scanList(control, list);
    expectStoppedAtViewerFile(s);
    size_t games = list.find("file one");
    size_t tools = list.find("file two");
    EXPECT_EQ(s.index, (std::vector<std::string>{"1", position(static_cast<int64_t>(games)), "Games",
                                                 position(static_cast<int64_t>(tools)), "Tools",
                                                 "<NO MORE AREA'S>"}));
    EXPECT_EQ(s.copy, kFF + "\r\n" + kFF + "\r\n" + crlf({"AREA> Games", "file one"}) + kFF + "\r\n" +
                          crlf({"AREA> Tools", "file two"}));
  }
}

// An LF-only list of any length is many lines, not one line past the text
// limit.
TEST_F(ConverterTest, LongLfOnlyListIsManyLines) {
  std::string list = "AREA> Games\n";
  while (list.size() < 100000) list += "FILE.ZIP  1,000  01-01-95  Some file\n";
  list += "AREA> Last\nFILE.ZIP\n";
  Scan s = scanList(arrowControl(2), list);
  expectStoppedAtViewerFile(s);
  ASSERT_EQ(s.index.size(), 6u);
  EXPECT_EQ(s.index[4], "Last");
  EXPECT_EQ(s.copy.size(), list.size() + static_cast<size_t>(std::count(list.begin(), list.end(), '\n')) + 9);
}

TEST_F(ConverterTest, NulBytesAreDroppedButCountForPositions) {
  std::string list = std::string("AR\0EA> Ga\0mes\r\n", 15) + std::string(200, '\0') + "file\r\nend\r\n";
  Scan s = scanList(arrowControl(2), list);
  expectStoppedAtViewerFile(s);
  EXPECT_EQ(s.index, (std::vector<std::string>{"1", position(15), "Games", "<NO MORE AREA'S>"}));
  EXPECT_EQ(s.copy, kFF + "\r\n" + kFF + "\r\n" + crlf({"AREA> Games", "file", "end"}));
}

TEST_F(ConverterTest, CtrlZEndsTheList) {
  Scan s = scanList(arrowControl(2), "AREA> One\r\nfile\r\nla\x1ast\r\nAREA> Two\r\nmore\r\n");
  expectStoppedAtViewerFile(s);
  EXPECT_EQ(s.index, (std::vector<std::string>{"1", position(11), "One", "<NO MORE AREA'S>"}));
  EXPECT_EQ(s.copy, kFF + "\r\n" + kFF + "\r\n" + crlf({"AREA> One", "file", "la"}));
}

TEST_F(ConverterTest, LongNamesAreCutTo70AndShownTo57) {
  std::string control = crlf({"BEGINHEAD", "AREA>", "more", repeat('@', 75), "ENDHEAD"});
  std::string name;
  for (int i = 0; i < 75; ++i) name += static_cast<char>('A' + i % 26);
  Scan s = scanList(control, crlf({"AREA>", name, "file"}));
  expectStoppedAtViewerFile(s);
  ASSERT_EQ(s.index.size(), 4u);
  EXPECT_EQ(s.index[2], name.substr(0, 70));
  EXPECT_EQ(rowPart(6, 1, 79), "\xB3 Last area found : " + name.substr(0, 57));
}

// Refusals: the list is read to its end, nothing qualifies.
struct RefusalCase {
  std::string what;
  std::string control;
  std::string list;
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.what; }

class Refusal : public ConverterTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(Refusal, RemovesTheScratchFiles) {
  writeFile("LSTWRAP.OVL", std::string(20000, 'V'));
  writeFile("LSTWRAP.CTL", GetParam().control);
  writeFile("BOARD.LST", GetParam().list);
  EXPECT_EQ(runConverter("BOARD.LST /E"), 1);
  EXPECT_EQ(screenLines(),
            (std::vector<std::string>{"", "", "This list-format is not the one stated in LSTWRAP.CTL.",
                                      "Please add the header to the controlfile!"}));
  EXPECT_EQ(rt::cursorRow(), 6);  // after one more, empty line
  EXPECT_EQ(foregroundAt(3, 1), 7);
  EXPECT_EQ(backgroundAt(3, 1), 0);
  EXPECT_EQ(folderNames(), (std::vector<std::string>{"BOARD.LST", "LSTWRAP.CTL", "LSTWRAP.OVL"}));
}

INSTANTIATE_TEST_SUITE_P(
    Lists, Refusal,
    ::testing::Values(
        RefusalCase{"empty list", arrowControl(2), ""},
        RefusalCase{"no heading", arrowControl(2), crlf({"just", "some", "text", "AREA"})},
        RefusalCase{"lead line of two characters", crlf({"BEGINHEAD", "AB", "  @@", "ENDHEAD"}),
                    crlf({"AB one", "AB two", "A"})},
        RefusalCase{"lead line holding the span, no line with it", arrowControl(1),
                    crlf({"AREA> Games", "AREA> Tools", "AREA>"})},
        RefusalCase{"list of binary bytes", arrowControl(2), [] {
                      std::string b;
                      for (int i = 0; i < 20000; ++i) b += static_cast<char>((i * 7919) % 251 + 1);
                      return b;
                    }()}));

TEST_F(ConverterTest, EscAbortsTheScanAndRemovesTheScratchFiles) {
  writeFile("LSTWRAP.OVL", std::string(20000, 'V'));
  writeFile("ALLFILES.EXE", "earlier");
  // One key is taken per line: "a" and "b" go with the two lines, then Esc.
  Scan s = scanList(arrowControl(2), crlf({"AREA> Games", "file"}), "ab\x1b");
  EXPECT_EQ(s.status, 1);
  EXPECT_EQ(screenLines(), (std::vector<std::string>{"User aborted convertion !"}));
  EXPECT_EQ(rt::cursorRow(), 2);
  EXPECT_EQ(rt::cursorColumn(), 1);
  EXPECT_EQ(foregroundAt(1, 1), 7);
  EXPECT_EQ(backgroundAt(1, 1), 0);
  EXPECT_EQ(backgroundAt(25, 80), 0);
  EXPECT_EQ(folderNames(), (std::vector<std::string>{"ALLFILES.EXE", "BOARD.LST", "LSTWRAP.CTL", "LSTWRAP.OVL"}));
  EXPECT_EQ(readFile("ALLFILES.EXE"), "earlier");
}

TEST_F(ConverterTest, EscAfterTheLastLineIsNeverSeen) {
  writeFile("LSTWRAP.OVL", std::string(20000, 'V'));
  Scan s = scanList(arrowControl(2), crlf({"AREA> Games", "file"}), "abc\x1b");
  EXPECT_EQ(s.status, 0);
  EXPECT_TRUE(fileExists("ALLFILES.EXE"));
}

TEST_F(ConverterTest, ProgressScreenAfterTheScan) {
  std::vector<std::string> list = {"banner", "AREA> Games", "file"};
  for (int i = 0; i < 1234; ++i) list.push_back("FILE" + std::to_string(i) + ".ZIP");
  writeFile("LSTWRAP.CTL", arrowControl(2));
  writeFile("ABCDEFGH.LST", crlf(list));
  EXPECT_EQ(runConverter("abcdefgh.lst  /E"), 1);

  // Built from std::string pieces: "literal" + temporary trips a false
  // -Wrestrict of g++ 12 at -O3.
  EXPECT_EQ(row(1), std::string("\xDA") + repeat(0xC4, 25) + "\xB4 Brannholt's LSTWRAP v2.1a \xC3" + repeat(0xC4, 24) + "\xBF");
  for (int r : {2, 7, 21, 23, 24}) {
    EXPECT_EQ(row(r).front(), '\xB3') << r;
    EXPECT_EQ(row(r).back(), '\xB3') << r;
  }
  EXPECT_EQ(row(22), std::string("\xC3") + repeat(0xC4, 78) + "\xB4");
  EXPECT_EQ(row(25), std::string("\xC0") + repeat(0xC4, 78) + "\xD9");
  EXPECT_EQ(foregroundAt(1, 1), 15);
  EXPECT_EQ(backgroundAt(1, 1), 1);
  EXPECT_EQ(backgroundAt(12, 40), 1);

  // The list's name is "ABCDEFGH.LST  " (two trailing blanks): its last 13.
  EXPECT_EQ(framed(3), " Currently searching BCDEFGH.LST   for Area's");
  int64_t bytes = lengthOf(list);
  int64_t percent = 100 * 128 * ((bytes + 127) / 128) / bytes;
  EXPECT_EQ(framed(4), " Searching line   1,237 ," + std::to_string(percent) + "% completed");
  EXPECT_EQ(framed(5), " Currently found    1 area's");
  EXPECT_EQ(framed(6), " Last area found : Games");
  EXPECT_EQ(rowPart(23, 3, 60), "Converting BCDEFGH.LST   to ALLFILES.EXE");
  EXPECT_EQ(rowPart(23, 65, 78), "<ESC> to quit.");
  EXPECT_EQ(rowPart(24, 3, 79), "STEP 2/4");
  EXPECT_EQ(rowPart(8, 3, 79), "Creating .EXE-code !");
  for (int r : {3, 4, 5, 6, 8, 9, 24}) EXPECT_EQ(foregroundAt(r, 3), 14) << r;
  EXPECT_EQ(foregroundAt(23, 65), 10);
  // Row 6 is the 57-wide field: blanks after the name, in yellow.
  EXPECT_EQ(foregroundAt(6, 77), 14);
  EXPECT_EQ(foregroundAt(6, 78), 15);
}

TEST(ConverterHeading, PrefixEitherWayOfAtLeastThree) {
  std::string lead = "\xC9\xCD\xCD\xCD\xBB";
  auto heading = [&](const std::string& line) { return converter::startsHeading(txt(line), txt(lead)); };
  EXPECT_TRUE(heading(lead));
  EXPECT_TRUE(heading(lead + " more"));
  EXPECT_TRUE(heading("\xC9\xCD\xCD"));
  EXPECT_FALSE(heading("\xC9\xCD"));
  EXPECT_FALSE(heading(""));
  EXPECT_FALSE(heading("\xC8\xCD\xCD\xCD\xBC"));
  EXPECT_FALSE(heading("\xC9\xCD\xCD\xCD\xBC"));
  EXPECT_FALSE(converter::startsHeading(txt("ab"), txt("ab")));
}

}  // namespace
}  // namespace convtest
