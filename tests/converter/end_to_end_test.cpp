// The built LSTWRAP as a script would run it: standard output not a
// terminal, so the final screen comes out as text lines, and the exit status
// tells how the run ended.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <thread>

#include "binary_run.h"
#include "converter_harness.h"

namespace convtest {
namespace {

std::string lines(const std::vector<std::string>& rows) {
  std::string all;
  for (const auto& r : rows) all += r + "\n";
  return all;
}

std::string arrowControl() { return crlf({"BEGINHEAD", "AREA>", "      @@@@@@@@@@@@@@@@@@@@", "ENDHEAD"}); }

// A list of about `bytes` bytes in the "AREA>" format, 100 areas.
std::string listOf(size_t bytes) {
  std::string list = "Banner of the board\r\n";
  std::string fileLine = "FILENAME.ZIP    123,456  03-04-95  A file with a description\r\n";
  size_t perArea = bytes / 100;
  for (int area = 0; area < 100; ++area) {
    list += "AREA> Area " + std::to_string(area) + "\r\n";
    for (size_t n = 0; n < perArea; n += fileLine.size()) list += fileLine;
  }
  return list;
}

class ConverterEndToEnd : public ConverterTest {
 protected:
  void SetUp() override {
    ConverterTest::SetUp();
    ASSERT_EQ(access(converterPath().c_str(), X_OK), 0) << converterPath() << " is not built";
  }
  void prepare(size_t listBytes = 5000) {
    writeFile("LSTWRAP.CTL", arrowControl());
    writeFile("BOARD.LST", listOf(listBytes));
    writeFile("LSTWRAP.OVL", std::string(12345, 'V'));
    writeFile("ALLFILES.EXE", "earlier");
  }
};

TEST_F(ConverterEndToEnd, UsageScreen) {
  Ended e = runBinary({});
  EXPECT_EQ(e.status, 2);
  EXPECT_EQ(e.output, lines({"Brannholt's LSTWRAP v2.1a", "", "Syntax : LSTWRAP <ALLFILES.EXT> </E|/N>",
                             "eg. LSTWRAP KLOVE.LST /N", "",
                             "In this case KLOVE.LST is the name of your ALLFILES-list.",
                             "Use the switch /E if you want to create an English output-file.",
                             "Or use the switch /N if you like a Dutch output-file!", "", "No filename given !",
                             "No switch supplied !"}));
  EXPECT_TRUE(folderNames().empty());
}

TEST_F(ConverterEndToEnd, InvalidSwitchFromSeparateArguments) {
  Ended e = runBinary({"board.lst", "/x"});
  EXPECT_EQ(e.status, 2);
  EXPECT_NE(e.output.find("\nInvalid switch : /X\n"), std::string::npos) << e.output;
}

TEST_F(ConverterEndToEnd, MissingControlFile) {
  Ended e = runBinary({"BOARD.LST", "/E"});
  EXPECT_EQ(e.status, 1);
  EXPECT_EQ(e.output, "File LSTWRAP.CTL was not found !\n");
}

TEST_F(ConverterEndToEnd, ControlFileWithoutSpan) {
  writeFile("LSTWRAP.CTL", crlf({"BEGINHEAD", "AREA>", "ENDHEAD"}));
  Ended e = runBinary({"BOARD.LST", "/E"});
  EXPECT_EQ(e.status, 1);
  EXPECT_EQ(e.output, lines({"Brannholt's LSTWRAP v2.1a", "", "Error in LSTWRAP.CTL:", "",
                             "Place of areaname wasn't defined in the header."}));
}

TEST_F(ConverterEndToEnd, MissingList) {
  writeFile("LSTWRAP.CTL", arrowControl());
  Ended e = runBinary({"board.lst", "/N"});
  EXPECT_EQ(e.status, 1);
  EXPECT_EQ(e.output, "File BOARD.LST  was not found !\n");
  EXPECT_EQ(folderNames(), (std::vector<std::string>{"LSTWRAP.CTL"}));
}

// An argument that holds blanks keeps them: the list's name has a blank
// inside and, before the switch, one at its end.
TEST_F(ConverterEndToEnd, ListNameWithBlanks) {
  writeFile("LSTWRAP.CTL", arrowControl());
  writeFile("LSTWRAP.OVL", std::string(12345, 'V'));
  Ended missing = runBinary({"my list.lst", "/e"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.output, "File MY LIST.LST  was not found !\n");
  writeFile("MY LIST.LST", listOf(5000));
  Ended found = runBinary({"my list.lst", "/e"});
  EXPECT_EQ(found.status, 0) << found.output;
  EXPECT_TRUE(fileExists("ALLFILES.EXE"));
}

TEST_F(ConverterEndToEnd, FullRunReplacesAllfiles) {
  prepare();
  Ended e = runBinary({"board.lst", "/e"});
  EXPECT_EQ(e.status, 0);
  EXPECT_EQ(e.output, "");  // the screen is cleared at the end
  std::string all = readFile("ALLFILES.EXE");
  EXPECT_EQ(all.substr(0, 12345), std::string(12345, 'V'));
  EXPECT_EQ(all.substr(40000, 3), "1\r\n");
  EXPECT_EQ(all.substr(55000, 6), "\x0c\r\n\x0c\r\n");
  EXPECT_EQ(folderNames(), (std::vector<std::string>{"ALLFILES.EXE", "BOARD.LST", "LSTWRAP.CTL", "LSTWRAP.OVL"}));
}

TEST_F(ConverterEndToEnd, ViewerFileIsLookedForInTheCurrentFolderOnly) {
  prepare();
  unlink("LSTWRAP.OVL");
  Ended e = runBinary({"BOARD.LST", "/E"});
  EXPECT_EQ(e.status, 1);
  // Not even the one that the build put beside the program.
  EXPECT_NE(e.output.find("\nFile LSTWRAP.OVL was not found !  "), std::string::npos) << e.output;
  EXPECT_EQ(readFile("ALLFILES.EXE"), "earlier");
}

// Every end but success and the usage screen writes one line on standard
// error, after the screen, that names the file, the line where there is
// one, and what is wrong; the silent ends of the screens too.
TEST_F(ConverterEndToEnd, ReasonLineOnStandardError) {
  struct Case {
    std::string what;
    std::string control;  // empty: none
    std::string list;     // empty: none
    std::string viewer;   // empty: none
    std::vector<std::string> arguments;
    int status;
    std::string errors;
  };
  const std::string ok = listOf(5000);
  const std::string viewer(12345, 'V');
  const std::string deep = crlf({"BEGINHEAD", "AREA>", "a", "b", "c", "      @@@@", "ENDHEAD"});
  std::string manyLongNames = "";
  for (int i = 0; i < 600; ++i) manyLongNames += "AREA> " + std::string(60, static_cast<char>('a' + i % 26)) + "\r\n";
  const Case cases[] = {
      {"usage screen", arrowControl(), ok, viewer, {}, 2, ""},
      {"success", arrowControl(), ok, viewer, {"BOARD.LST", "/E"}, 0, ""},
      {"no control file", "", ok, viewer, {"BOARD.LST", "/E"}, 1,
       "LSTWRAP: LSTWRAP.CTL: not found; put LSTWRAP.CTL into the current directory\n"},
      {"no header block", "nothing\r\n", ok, viewer, {"BOARD.LST", "/E"}, 1,
       "LSTWRAP: LSTWRAP.CTL: no header block; write a line BEGINHEAD, the heading's lines with a run of @ where "
       "the area name stands, and a line ENDHEAD\n"},
      {"no name span", "free text\nBEGINHEAD\nAREA>\nENDHEAD\n", ok, viewer, {"BOARD.LST", "/E"}, 1,
       "LSTWRAP: LSTWRAP.CTL:2: the header block marks no area name; put a run of @ in a header line where the "
       "name stands\n"},
      {"no list", arrowControl(), "", viewer, {"board.lst", "/E"}, 1, "LSTWRAP: BOARD.LST: not found\n"},
      {"no heading", arrowControl(), "just\r\nlines\r\n", viewer, {"BOARD.LST", "/E"}, 1,
       "LSTWRAP: BOARD.LST: no area heading found: no line starts with the header's first line (LSTWRAP.CTL line "
       "2); make the header block match the list's headings\n"},
      {"list ends inside a heading", deep, "banner\nAREA> x\na\n", viewer, {"BOARD.LST", "/E"}, 1,
       "LSTWRAP: BOARD.LST:3: the list ends inside the area heading of line 2, which needs 4 lines up to its name; "
       "complete the heading or shorten the header block\n"},
      {"line too long", arrowControl(), "AREA> x\nfile\n" + std::string(40000, 'x') + "\n", viewer,
       {"BOARD.LST", "/E"}, 1,
       "LSTWRAP: BOARD.LST:3: a line longer than 32767 characters; is this an all-files list?\n"},
      {"no viewer file", arrowControl(), ok, "", {"BOARD.LST", "/E"}, 1,
       "LSTWRAP: LSTWRAP.OVL: not found; copy the viewer file into the current directory\n"},
      {"viewer file too long", arrowControl(), ok, std::string(40000, 'V'), {"BOARD.LST", "/E"}, 1,
       "LSTWRAP: LSTWRAP.OVL: has 40000 bytes, but a viewer file has 1 to 39999; use a LSTWRAP.OVL or LSTWRAP.OV2 "
       "of this build\n"},
      {"index too large", arrowControl(), manyLongNames, viewer, {"BOARD.LST", "/E"}, 1,
       "LSTWRAP: BOARD.LST: the area index has 17392 bytes, but at most 14999 fit; use fewer areas or a narrower @ "
       "run for shorter names\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const std::string& name : folderNames()) unlink(name.c_str());
    if (!c.control.empty()) writeFile("LSTWRAP.CTL", c.control);
    if (!c.list.empty()) writeFile("BOARD.LST", c.list);
    if (!c.viewer.empty()) writeFile("LSTWRAP.OVL", c.viewer);
    Ended e = runBinary(c.arguments);
    EXPECT_EQ(e.status, c.status) << e.output;
    EXPECT_EQ(e.errors, c.errors);
  }
}

// A file size limit ends the write of ALLFILES.EXE as a full disk does: the
// scratch files are within the limit, the output is not.
struct FullDiskCase {
  std::string what;
  size_t listBytes;
  rlim_t limit;  // bytes any one file may have
  std::vector<std::string> left;
};

void PrintTo(const FullDiskCase& c, std::ostream* os) { *os << c.what; }

class FullDisk : public ConverterEndToEnd, public ::testing::WithParamInterface<FullDiskCase> {};

TEST_P(FullDisk, LeavesTheEarlierFileAndNoHalfWrittenOne) {
  prepare(GetParam().listBytes);
  rlim_t limit = GetParam().limit;
  Ended e = runBinary({"BOARD.LST", "/E"}, [limit] {
    struct rlimit r = {limit, limit};
    setrlimit(RLIMIT_FSIZE, &r);
  });
  EXPECT_EQ(e.status, 1);
  EXPECT_EQ(e.signal, 0);
  EXPECT_EQ(readFile("ALLFILES.EXE"), "earlier");
  EXPECT_EQ(folderNames(), GetParam().left);
  // The output failure path says nothing and leaves the progress screen.
  EXPECT_NE(e.output.find("Creating .EXE-code !"), std::string::npos) << e.output;
  EXPECT_EQ(e.output.find("Completed !"), std::string::npos) << e.output;
  EXPECT_EQ(e.errors,
            "LSTWRAP: ALLFILES.EXE: cannot be written: the disk is full (or a file size limit was reached); an "
            "earlier file of that name is unchanged\n");
}

INSTANTIATE_TEST_SUITE_P(
    Limits, FullDisk,
    ::testing::Values(FullDiskCase{"in the list copy", 200000, 230000,
                                   {"ALLFILES.EXE", "BOARD.LST", "LSTWRAP.CTL", "LSTWRAP.OVL", "TMP2$$$$.$$$"}},
                      // All of ALLFILES.EXE fits the write buffer: the write
                      // that fails is the one of closing it.
                      FullDiskCase{"when the output is closed", 5000, 30000,
                                   {"ALLFILES.EXE", "BOARD.LST", "LSTWRAP.CTL", "LSTWRAP.OVL", "TMP2$$$$.$$$"}}));

// Which ends wait for a key: with standard input held open and silent, an
// end with a key wait goes on until the input is closed; an end without one
// finishes on its own. Every end but success leaves an earlier ALLFILES.EXE
// as it was.
struct KeyWaitCase {
  std::string what;
  std::function<void()> prepare;
  std::vector<std::string> arguments;
  bool waits;
  int status;
  std::string screenLine;  // a line of the final screen's text; empty: a blank screen
};

void PrintTo(const KeyWaitCase& c, std::ostream* os) { *os << c.what; }

class KeyWait : public ConverterEndToEnd, public ::testing::WithParamInterface<KeyWaitCase> {};

bool endsWithin(Child& child, int timeoutMs) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (child.running()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    usleep(1000);
  }
  return true;
}

TEST_P(KeyWait, OnlyWhereTheEndHasOne) {
  const KeyWaitCase& c = GetParam();
  c.prepare();
  writeFile("ALLFILES.EXE", "earlier");
  Child child(c.arguments, {}, Input::Held);
  if (c.waits) {
    // Never a false failure: a slow start only makes this pass more easily.
    EXPECT_FALSE(endsWithin(child, 500)) << "ended without waiting for a key";
    child.closeInput();
  } else {
    EXPECT_TRUE(endsWithin(child, 60000)) << "waits for a key";
  }
  Ended e = child.wait();
  EXPECT_EQ(e.status, c.status);
  // Only a run that wrote ALLFILES.EXE replaced the earlier one.
  EXPECT_EQ(readFile("ALLFILES.EXE") == "earlier", c.status != 0);
  EXPECT_FALSE(fileExists("TMP3$$$$.$$$"));
  if (c.screenLine.empty()) {
    EXPECT_EQ(e.output, "");
  } else {
    EXPECT_NE(("\n" + e.output).find("\n" + c.screenLine + "\n"), std::string::npos) << e.output;
  }
}

void withControlFile() { writeFile("LSTWRAP.CTL", arrowControl()); }
void withList(const std::string& list) {
  withControlFile();
  writeFile("BOARD.LST", list);
}
const std::string kTwoAreas = crlf({"AREA> Games", "GAME.ZIP", "AREA> Tools", "TOOL.ZIP"});
// A message of the assembly on the progress screen: from column 1, up to
// the frame's right edge.
std::string onFrame(const std::string& message) { return message + std::string(79 - message.size(), ' ') + "\u2502"; }

INSTANTIATE_TEST_SUITE_P(
    Ends, KeyWait,
    ::testing::Values(
        KeyWaitCase{"usage screen", [] {}, {"BOARD.LST"}, false, 2, "No switch supplied !"},
        KeyWaitCase{"control file missing", [] {}, {"BOARD.LST", "/E"}, true, 1,
                    "File LSTWRAP.CTL was not found !"},
        KeyWaitCase{"control file refused", [] { writeFile("LSTWRAP.CTL", "no block\r\n"); }, {"BOARD.LST", "/E"},
                    false, 1, "No header defined!"},
        KeyWaitCase{"list missing", withControlFile, {"BOARD.LST", "/E"}, true, 1,
                    "File BOARD.LST  was not found !"},
        KeyWaitCase{"list refused", [] { withList(crlf({"no", "heading"})); }, {"BOARD.LST", "/E"}, false, 1,
                    "Please add the header to the controlfile!"},
        KeyWaitCase{"list under a scratch file's name", [] {
                      withControlFile();
                      writeFile("TMP2$$$$.$$$", kTwoAreas);
                    },
                    {"TMP2$$$$.$$$", "/E"}, true, 1, "File TMP2$$$$.$$$  is one of LSTWRAP's scratch files !"},
        KeyWaitCase{"silent failure in the scan", [] { withList(std::string(40000, 'x')); }, {"BOARD.LST", "/E"},
                    true, 1, ""},
        KeyWaitCase{"viewer file missing", [] { withList(kTwoAreas); }, {"BOARD.LST", "/E"}, true, 1,
                    onFrame("File LSTWRAP.OVL was not found !")},
        KeyWaitCase{"viewer file refused", [] {
                      withList(kTwoAreas);
                      writeFile("LSTWRAP.OVL", "");
                    },
                    {"BOARD.LST", "/E"}, true, 1,
                    onFrame("File LSTWRAP.OVL has 0 bytes; a viewer file has 1 to 39999 !")},
        KeyWaitCase{"success", [] {
                      withList(kTwoAreas);
                      writeFile("LSTWRAP.OVL", std::string(100, 'V'));
                    },
                    {"BOARD.LST", "/E"}, true, 0, ""}));

bool waitForFile(Child& child, const std::string& name, int timeoutMs) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (std::chrono::steady_clock::now() < deadline) {
    if (fileExists(name)) return true;
    if (!child.running()) return false;
    usleep(200);
  }
  return false;
}

// Ends a run of the prepared list with SIGTERM as soon as `marker` exists,
// and answers whether the signal caught it in the phase that `caught` tells
// by what is left. On a busy machine the run may have got further before
// the signal lands, or finished: whatever it left must still be whole (no
// TMP3$$$$.$$$; ALLFILES.EXE the earlier one or the complete new one), and
// the caller tries again. Never a false failure, however slow the machine.
bool terminateOnceExists(const std::string& marker, const std::function<bool()>& caught) {
  for (const char* name : {"ALLFILES.EXE", "TMP$$$$$.$$$", "TMP2$$$$.$$$"}) unlink(name);
  writeFile("ALLFILES.EXE", "earlier");
  Child child({"BOARD.LST", "/E"});
  EXPECT_TRUE(waitForFile(child, marker, 120000)) << "the run ended before " << marker << " was made";
  kill(child.pid(), SIGTERM);
  Ended e = child.wait();
  EXPECT_FALSE(fileExists("TMP3$$$$.$$$"));
  std::string all = readFile("ALLFILES.EXE");
  // A signal just after the rename may still find the line unchanged; one
  // that left the earlier file never says the output was written.
  if (e.signal == SIGTERM && all == "earlier") {
    EXPECT_EQ(e.errors, "LSTWRAP: ended by signal 15; the output was not written\n");
  }
  if (e.signal == SIGTERM && caught()) return true;
  // The list copy is the list without its banner line, with 101 form-feed lines.
  size_t complete = 55000 + readFile("BOARD.LST").size() - strlen("Banner of the board\r\n") + 3 * 101;
  EXPECT_TRUE(all == "earlier" || all.size() == complete) << all.size() << " bytes";
  return false;
}

bool tries(const std::string& marker, const std::function<bool()>& caught) {
  for (int attempt = 0; attempt < 3; ++attempt) {
    if (terminateOnceExists(marker, caught)) return true;
    if (::testing::Test::HasFailure()) return false;
  }
  return false;
}

TEST_F(ConverterEndToEnd, TerminationWhileWritingRemovesTheHalfWrittenFile) {
  prepare(64u << 20);
  EXPECT_TRUE(tries("TMP3$$$$.$$$", [] { return readFile("ALLFILES.EXE") == "earlier"; }))
      << "the signal never came while ALLFILES.EXE was written";
}

// The signal at the last key wait ends the run with its own status, but
// ALLFILES.EXE is in place by then and the line must say so.
TEST_F(ConverterEndToEnd, TerminationAtCompletedSaysTheOutputWasWritten) {
  withList(kTwoAreas);
  writeFile("LSTWRAP.OVL", std::string(100, 'V'));
  writeFile("ALLFILES.EXE", "earlier");
  Child child({"BOARD.LST", "/E"}, {}, Input::Held);
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (readFile("ALLFILES.EXE") == "earlier" && child.running() && std::chrono::steady_clock::now() < deadline) {
    usleep(1000);
  }
  ASSERT_NE(readFile("ALLFILES.EXE"), "earlier") << "the run never put ALLFILES.EXE in place";
  // The key wait holds the run; the note follows the rename by a few instructions.
  usleep(100000);
  kill(child.pid(), SIGTERM);
  Ended e = child.wait();
  EXPECT_EQ(e.signal, SIGTERM);
  EXPECT_EQ(e.errors, "LSTWRAP: ended by signal 15; the output was written\n");
  EXPECT_EQ(readFile("ALLFILES.EXE").substr(0, 100), std::string(100, 'V'));
}

TEST_F(ConverterEndToEnd, TerminationDuringTheScanLeavesTheScratchFiles) {
  prepare(64u << 20);
  EXPECT_TRUE(tries("TMP2$$$$.$$$", [] {
    return readFile("ALLFILES.EXE") == "earlier" && fileExists("TMP$$$$$.$$$") && fileExists("TMP2$$$$.$$$");
  })) << "the signal never came during the scan";
}

}  // namespace
}  // namespace convtest
