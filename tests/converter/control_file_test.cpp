// LSTWRAP.CTL: the header block, its lead line and its name span.
#include <gtest/gtest.h>

#include <random>

#include "converter/control_file.h"
#include "converter/state.h"
#include "converter_harness.h"
#include "runtime/console.h"

namespace convtest {
namespace {

enum class Verdict { Accepted, NoHeader, NoPlace };

struct ControlCase {
  std::string what;
  std::string bytes;
  Verdict verdict;
  int lead = 0, span = 0, spanStart = 0, spanWidth = 0;
};

void PrintTo(const ControlCase& c, std::ostream* os) { *os << c.what; }

std::vector<std::string> errorScreen(const std::string& complaint) {
  return {"Brannholt's LSTWRAP v2.1a", "", "Error in LSTWRAP.CTL:", "", complaint};
}

class ControlFile : public ConverterTest, public ::testing::WithParamInterface<ControlCase> {};

// An accepted header lets the run go on to the list, which is missing here.
TEST_P(ControlFile, IsReadByItsRules) {
  const ControlCase& c = GetParam();
  writeFile("LSTWRAP.CTL", c.bytes);
  EXPECT_EQ(runConverter("BOARD.LST /E"), 1);
  switch (c.verdict) {
    case Verdict::Accepted: {
      EXPECT_EQ(screenLines(), (std::vector<std::string>{"File BOARD.LST  was not found !"}));
      const converter::HeaderState& h = converter::state.header;
      EXPECT_EQ(h.leadLineNumber, c.lead);
      EXPECT_EQ(h.spanLineNumber, c.span);
      EXPECT_EQ(h.spanStart, c.spanStart);
      EXPECT_EQ(h.spanWidth, c.spanWidth);
      break;
    }
    case Verdict::NoHeader:
      EXPECT_EQ(screenLines(), errorScreen("No header defined!"));
      break;
    case Verdict::NoPlace:
      EXPECT_EQ(screenLines(), errorScreen("Place of areaname wasn't defined in the header."));
      break;
  }
  // Every line of both screens ends with a line end; the error screen's last
  // one is empty.
  EXPECT_EQ(rt::cursorRow(), c.verdict == Verdict::Accepted ? 2 : 7);
  EXPECT_EQ(rt::cursorColumn(), 1);
  EXPECT_EQ(folderNames(), (std::vector<std::string>{"LSTWRAP.CTL"}));
}

std::vector<std::string> tenLinesThen(const std::string& eleventh) {
  std::vector<std::string> lines = {"BEGINHEAD"};
  for (int i = 1; i <= 10; ++i) lines.push_back("line " + std::to_string(i));
  lines.push_back(eleventh);
  lines.push_back("ENDHEAD");
  return lines;
}

std::string workedHeader() {
  return crlf({"BEGINHEAD", "", repeat(205, 78), "  " + repeat('@', 40), repeat(205, 78), "ENDHEAD"});
}

INSTANTIATE_TEST_SUITE_P(
    Headers, ControlFile,
    ::testing::Values(
        ControlCase{"empty file", "", Verdict::NoHeader},
        ControlCase{"free text only", crlf({"just some text", "@@@@"}), Verdict::NoHeader},
        ControlCase{"keyword in lower case", crlf({"beginhead", "@@", "endhead"}), Verdict::NoHeader},
        ControlCase{"ENDHEAD before the block is ignored",
                    crlf({"ENDHEAD", "BEGINHEAD", "@@", "ENDHEAD"}), Verdict::Accepted, 1, 1, 1, 2},
        ControlCase{"eleventh line never taken", crlf(tenLinesThen("@@@")), Verdict::NoPlace},
        ControlCase{"tenth line is the last taken", crlf(tenLinesThen("")) + "", Verdict::NoPlace},
        ControlCase{"ENDHEAD with a blank does not end the block",
                    crlf({"BEGINHEAD", "ENDHEAD ", "x@@x", "ENDHEAD"}), Verdict::Accepted, 1, 2, 2, 2},
        ControlCase{"BEGINHEADER starts a block", crlf({"BEGINHEADER", "  @@@", "ENDHEAD"}),
                    Verdict::Accepted, 1, 1, 3, 3},
        ControlCase{"later span line wins", crlf({"BEGINHEAD", "lead", "@@@@", "  @@", "ENDHEAD"}),
                    Verdict::Accepted, 1, 3, 3, 2},
        ControlCase{"first run of the span line", crlf({"BEGINHEAD", "Area : @@@@ @@@@", "ENDHEAD"}),
                    Verdict::Accepted, 1, 1, 8, 4},
        ControlCase{"worked header", workedHeader(), Verdict::Accepted, 2, 3, 3, 40},
        ControlCase{"block without ENDHEAD runs to the end", crlf({"BEGINHEAD", "lead", "@@"}),
                    Verdict::Accepted, 1, 2, 1, 2},
        ControlCase{"empty block", crlf({"BEGINHEAD", "ENDHEAD"}), Verdict::NoPlace},
        ControlCase{"blank lines only", crlf({"BEGINHEAD", "   ", "", "ENDHEAD"}), Verdict::NoPlace},
        // Only code 32 counts as a blank: a line of a tab is the lead line.
        ControlCase{"a tab is not a blank", crlf({"BEGINHEAD", "  ", "\t", "  @@", "ENDHEAD"}), Verdict::Accepted, 2, 3,
                    3, 2},
        ControlCase{"only the first block counts",
                    crlf({"BEGINHEAD", "lead", "ENDHEAD", "BEGINHEAD", "@@", "ENDHEAD"}), Verdict::NoPlace},
        ControlCase{"BEGINHEAD inside the block is a header line",
                    crlf({"BEGINHEAD", "BEGINHEAD @@", "ENDHEAD"}), Verdict::Accepted, 1, 1, 11, 2},
        ControlCase{"lines after ENDHEAD are never read",
                    crlf({"BEGINHEAD", "lead", "@", "ENDHEAD", "@@@@@@@@"}), Verdict::Accepted, 1, 2, 1, 1},
        ControlCase{"tenth line with @", crlf([] {
                      std::vector<std::string> l = tenLinesThen("@@@");
                      l[10] = "line @@";
                      return l;
                    }()),
                    Verdict::Accepted, 1, 10, 6, 2},
        ControlCase{"CR-only line ends", "BEGINHEAD\rlead\r  @@\rENDHEAD\r", Verdict::Accepted, 1, 2, 3, 2},
        ControlCase{"Ctrl-Z ends the file", "BEGINHEAD\r\nlead\r\n\x1a@@\r\n", Verdict::NoPlace}));

TEST_F(ConverterTest, ErrorScreenColours) {
  writeFile("LSTWRAP.CTL", "nothing here\r\n");
  EXPECT_EQ(runConverter("BOARD.LST /E"), 1);
  EXPECT_EQ(foregroundAt(1, 1), 12);
  EXPECT_EQ(foregroundAt(3, 1), 7);
  EXPECT_EQ(backgroundAt(3, 1), 0);
}

TEST_F(ConverterTest, MissingControlFileIsReportedByItsName) {
  EXPECT_EQ(runConverter("BOARD.LST /E"), 1);
  EXPECT_EQ(screenLines(), (std::vector<std::string>{"File LSTWRAP.CTL was not found !"}));
  EXPECT_TRUE(folderNames().empty());
}

TEST_F(ConverterTest, ControlFileOfBinaryBytesHasNoHeader) {
  std::mt19937 random(7);
  std::string bytes;
  for (int i = 0; i < 65536; ++i) bytes += static_cast<char>(random() & 0xFF);
  writeFile("LSTWRAP.CTL", bytes);
  EXPECT_EQ(runConverter("BOARD.LST /E"), 1);
  EXPECT_EQ(screenLines(), errorScreen("No header defined!"));
}

TEST_F(ConverterTest, ControlLineBeyondTheTextLimitEndsSilently) {
  writeFile("LSTWRAP.CTL", crlf({"BEGINHEAD", std::string(40000, 'x') + "@@", "ENDHEAD"}));
  EXPECT_EQ(runConverter("BOARD.LST /E"), 1);
  EXPECT_TRUE(screenLines().empty());
  EXPECT_EQ(folderNames(), (std::vector<std::string>{"LSTWRAP.CTL"}));
}

struct NameCase {
  std::string line;
  std::string name;
};

// Span from column 3, 5 wide ("  @@@@@" in the header).
TEST_F(ConverterTest, NamesAreCutFromTheSpanAndTrimmed) {
  converter::state.header.spanStart = 3;
  converter::state.header.spanWidth = 5;
  const std::vector<NameCase> cases = {
      {"| Files |", "Files"}, {"|  Ab   |", "Ab"}, {"| ABCDEFGH", "ABCDE"}, {"| AB", "AB"},
      {"|", ""},              {"",          ""},   {"|      x", ""},        {"||\xCD\xCD", "\xCD\xCD"},
  };
  for (const NameCase& c : cases) {
    EXPECT_EQ(str(converter::extractName(txt(c.line))), c.name) << shown(c.line);
  }
}

}  // namespace
}  // namespace convtest
