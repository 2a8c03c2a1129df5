// The command tail: list name, language switch, the usage screen.
#include <gtest/gtest.h>

#include <algorithm>

#include "converter/command_tail.h"
#include "converter/state.h"
#include "converter_harness.h"
#include "runtime/console.h"

namespace convtest {
namespace {

const std::vector<std::string> kUsageLines = {
    "Brannholt's LSTWRAP v2.1a",
    "",
    "Syntax : LSTWRAP <ALLFILES.EXT> </E|/N>",
    "eg. LSTWRAP KLOVE.LST /N",
    "",
    "In this case KLOVE.LST is the name of your ALLFILES-list.",
    "Use the switch /E if you want to create an English output-file.",
    "Or use the switch /N if you like a Dutch output-file!",
    "",
};

std::vector<std::string> usageWith(const std::vector<std::string>& complaints) {
  std::vector<std::string> lines = kUsageLines;
  lines.insert(lines.end(), complaints.begin(), complaints.end());
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

struct UsageCase {
  std::string tail;
  std::vector<std::string> complaints;  // each with its line end, empty lines included
};

void PrintTo(const UsageCase& c, std::ostream* os) { *os << shown(c.tail); }

class UsageScreen : public ConverterTest, public ::testing::WithParamInterface<UsageCase> {};

TEST_P(UsageScreen, ShowsTheComplaintsAndTouchesNothing) {
  writeFile("LSTWRAP.CTL", boxControlFile());
  writeFile("ALLFILES.EXE", "earlier");
  EXPECT_EQ(runConverter(GetParam().tail), 2);
  EXPECT_EQ(screenLines(), usageWith(GetParam().complaints));
  // Every line ends with a line end, the empty ones too.
  EXPECT_EQ(rt::cursorRow(), static_cast<int>(kUsageLines.size() + GetParam().complaints.size()) + 1);
  EXPECT_EQ(rt::cursorColumn(), 1);
  EXPECT_EQ(folderNames(), (std::vector<std::string>{"ALLFILES.EXE", "LSTWRAP.CTL"}));
  EXPECT_EQ(readFile("ALLFILES.EXE"), "earlier");
}

INSTANTIATE_TEST_SUITE_P(
    Tails, UsageScreen,
    ::testing::Values(UsageCase{"KLOVE.LST", {"No switch supplied !", ""}},
                      UsageCase{"KLOVE.LST /", {"No switch supplied !", ""}},
                      UsageCase{"/E", {"No filename given !"}},
                      UsageCase{"", {"No filename given !", "No switch supplied !", ""}},
                      UsageCase{"   ", {"No filename given !", "No switch supplied !", ""}},
                      UsageCase{"KLOVE.LST /X", {"Invalid switch : /X"}},
                      UsageCase{"A/B /N", {"Invalid switch : /B"}},
                      UsageCase{"/X", {"No filename given !", "Invalid switch : /X"}},
                      // Lower case is taken in upper case, so /x is /X.
                      UsageCase{"KLOVE.LST /x", {"Invalid switch : /X"}},
                      // The text ends at a CR: the switch after it is never seen.
                      UsageCase{"KLOVE.LST\r/N", {"No switch supplied !", ""}}));

TEST_F(ConverterTest, UsageScreenColours) {
  EXPECT_EQ(runConverter(""), 2);
  EXPECT_EQ(foregroundAt(1, 1), 12);
  EXPECT_EQ(backgroundAt(1, 1), 0);
  EXPECT_EQ(foregroundAt(3, 1), 7);
  EXPECT_EQ(foregroundAt(10, 1), 7);
}

struct NameCase {
  std::string tail;
  std::string listName;
  std::string viewerFile;
};

void PrintTo(const NameCase& c, std::ostream* os) { *os << shown(c.tail); }

class CommandText : public ConverterTest, public ::testing::WithParamInterface<NameCase> {};

// The run gets as far as the missing viewer file, which shows which one was
// chosen; the list name is what the scan opened.
TEST_P(CommandText, GivesListNameAndViewerFile) {
  writeFile("LSTWRAP.CTL", boxControlFile());
  writeFile("KLOVE.LST", crlf({boxTop(), boxName("Area"), boxBottom(), "file"}));
  EXPECT_EQ(runConverter(GetParam().tail), 1);
  EXPECT_EQ(str(converter::state.command.listName), GetParam().listName);
  EXPECT_EQ(rowPart(9, 1, 79), "File " + GetParam().viewerFile + " was not found !");
}

INSTANTIATE_TEST_SUITE_P(
    Tails, CommandText,
    ::testing::Values(NameCase{"KLOVE.LST /N", "KLOVE.LST ", "LSTWRAP.OV2"},
                      NameCase{"  klove.lst /e", "KLOVE.LST ", "LSTWRAP.OVL"},
                      NameCase{"KLOVE.LST/N", "KLOVE.LST", "LSTWRAP.OV2"},
                      NameCase{"KLOVE.LST /NX", "KLOVE.LST ", "LSTWRAP.OV2"},
                      NameCase{"KLOVE.LST /N /E", "KLOVE.LST ", "LSTWRAP.OV2"},
                      NameCase{"KLOVE.LST   /E", "KLOVE.LST   ", "LSTWRAP.OVL"},
                      // A NUL ends the text like a CR.
                      NameCase{std::string("KLOVE.LST /E\0/N", 15), "KLOVE.LST ", "LSTWRAP.OVL"}));

TEST_F(ConverterTest, MissingListIsReportedWithItsTrailingBlank) {
  writeFile("LSTWRAP.CTL", boxControlFile());
  EXPECT_EQ(runConverter("KLOVE.LST /N"), 1);
  EXPECT_EQ(screenLines(), (std::vector<std::string>{"File KLOVE.LST  was not found !"}));
  EXPECT_EQ(foregroundAt(1, 1), 7);
  EXPECT_EQ(backgroundAt(1, 1), 0);
  EXPECT_EQ(folderNames(), (std::vector<std::string>{"LSTWRAP.CTL"}));
}

TEST_F(ConverterTest, ListNameWithForbiddenCharactersEndsSilently) {
  writeFile("LSTWRAP.CTL", boxControlFile());
  EXPECT_EQ(runConverter("BAD<NAME>.LST /E"), 1);
  EXPECT_TRUE(screenLines().empty());
  EXPECT_EQ(folderNames(), (std::vector<std::string>{"LSTWRAP.CTL"}));
}

// A list named like a scratch file would be emptied or deleted by the run:
// it is refused before anything is created, and it stays as it was.
struct ScratchNameCase {
  std::string onDisk;
  std::string tail;
};

void PrintTo(const ScratchNameCase& c, std::ostream* os) { *os << shown(c.tail); }

class ScratchNamedList : public ConverterTest, public ::testing::WithParamInterface<ScratchNameCase> {};

TEST_P(ScratchNamedList, IsRefusedAndKept) {
  const std::string list = crlf({boxTop(), boxName("Area"), boxBottom(), "file"});
  writeFile("LSTWRAP.CTL", boxControlFile());
  writeFile("LSTWRAP.OVL", std::string(20000, 'V'));
  writeFile("ALLFILES.EXE", "earlier");
  writeFile(GetParam().onDisk, list);
  EXPECT_EQ(runConverter(GetParam().tail), 1);
  std::string listName = str(converter::state.command.listName);
  EXPECT_EQ(screenLines(), (std::vector<std::string>{"File " + listName + " is one of LSTWRAP's scratch files !"}));
  EXPECT_EQ(readFile(GetParam().onDisk), list);
  EXPECT_EQ(readFile("ALLFILES.EXE"), "earlier");
  std::vector<std::string> expected = {"ALLFILES.EXE", "LSTWRAP.CTL", "LSTWRAP.OVL", GetParam().onDisk};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(folderNames(), expected);
}

INSTANTIATE_TEST_SUITE_P(Names, ScratchNamedList,
                         ::testing::Values(ScratchNameCase{"TMP$$$$$.$$$", "TMP$$$$$.$$$ /E"},
                                           ScratchNameCase{"TMP2$$$$.$$$", "TMP2$$$$.$$$ /E"},
                                           ScratchNameCase{"TMP3$$$$.$$$", "TMP3$$$$.$$$ /E"},
                                           // Found ignoring letter case, deleted the same way.
                                           ScratchNameCase{"tmp2$$$$.$$$", "tmp2$$$$.$$$/N"},
                                           // The 8.3 form: the base is cut after 8 characters.
                                           ScratchNameCase{"TMP$$$$$.$$$", "TMP$$$$$$$.$$$ /E"}));

TEST_F(ConverterTest, ArgumentsAreJoinedWithSingleBlanks) {
  converter::setCommandTailFromArguments(0, nullptr);
  const char* argv[] = {"LSTWRAP", "my list.lst", "/e"};
  converter::setCommandTailFromArguments(3, argv);
  // runConverter sets its own tail, so look at the joined one directly.
  EXPECT_EQ(str(converter::commandTail()), "my list.lst /e");
}

}  // namespace
}  // namespace convtest
