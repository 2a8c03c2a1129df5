// Start-up, the start prompt, the failure handler's messages and the exit
// statuses, and what the viewer does when its keyboard input ends.
#include <filesystem>
#include <string>

#include "allfiles_builder.h"
#include "edition.h"
#include "hostile_files.h"
#include "runtime/failure.h"
#include "viewer/failure_handler.h"
#include "viewer_harness.h"

namespace viewer_test {
namespace {

using viewer::KeyWait;

class StartupTest : public ViewerTest {};

void expectClearedLightGrey(const Snapshot& s) {
  for (int row = 1; row <= 25; ++row) {
    ASSERT_TRUE(s.rowIsBlank(row)) << "row " << row << ": " << s.trimmedRow(row);
    EXPECT_EQ(s.foreground(row, 1), 7);
    EXPECT_EQ(s.background(row, 80), 0);
  }
}

TEST_F(StartupTest, StartPromptWaitsForEnterOverTheTitleScreen) {
  writeAllFiles(numberedAreas(3).bytes());
  RunResult run = runViewer("x" + key::kEsc + key::kDown + key::kF1 + key::kEnter + key::kEsc);
  std::vector<KeyWait> expected = {KeyWait::StartPrompt, KeyWait::StartPrompt,
                                   KeyWait::StartPrompt, KeyWait::StartPrompt,
                                   KeyWait::StartPrompt, KeyWait::Menu, KeyWait::Farewell};
  EXPECT_EQ(run.waitKinds(), expected);

  const Snapshot& prompt = run.waits.front();
  std::string line = kEdition.startPrompt;
  line.resize(80, ' ');
  EXPECT_EQ(prompt.row(25), line);
  EXPECT_EQ(prompt.foreground(25, 1), 14);
  EXPECT_EQ(prompt.background(25, 80), 1);
  EXPECT_NE(prompt.row(13).find("Brannholt"), std::string::npos) << "the title screen's plate";
  EXPECT_EQ(run.status, 0);
}

TEST_F(StartupTest, EscInTheMenuEndsThroughTheFarewellScreenWithStatus0) {
  writeAllFiles(numberedAreas(3).bytes());
  RunResult run = runViewer(key::kEnter + key::kEsc + "x");
  EXPECT_EQ(run.waitKinds().back(), KeyWait::Farewell);
  const Snapshot& farewell = run.last(KeyWait::Farewell);
  std::string prompt = kEdition.farewellPrompt;
  prompt.resize(80, ' ');
  EXPECT_EQ(farewell.row(25), prompt);
  EXPECT_EQ(run.status, 0);
  expectClearedLightGrey(run.final);
}

TEST_F(StartupTest, MissingFileIsReportedBetweenEmptyLines) {
  RunResult run = runViewer("x");
  ASSERT_EQ(run.waits.size(), 1u);
  const Snapshot& s = run.waits[0];
  EXPECT_EQ(s.wait, KeyWait::ErrorExit);
  EXPECT_TRUE(s.rowIsBlank(1));
  EXPECT_EQ(s.trimmedRow(2), kEdition.fileNotFound);
  EXPECT_TRUE(s.rowIsBlank(3));
  EXPECT_EQ(s.foreground(2, 1), 7);
  EXPECT_EQ(s.background(2, 1), 0);
  EXPECT_EQ(run.status, 1);
  expectClearedLightGrey(run.final);
}

TEST_F(StartupTest, WithoutAFileOfItsOwnOnlyTheFixedNameHereIsOpened) {
  writeFile("OTHER.EXE", numberedAreas(2).bytes());
  RunResult run = runViewer("");
  EXPECT_EQ(run.last(KeyWait::ErrorExit).trimmedRow(2), kEdition.fileNotFound);
  EXPECT_EQ(run.status, 1);
}

bool menuShows(const RunResult& run, const std::string& text) {
  const Snapshot& menu = run.last(KeyWait::Menu);
  for (int row = 1; row <= 25; ++row) {
    if (menu.row(row).find(text) != std::string::npos) return true;
  }
  return false;
}

// The program reads the file it was started from, whatever its name and
// folder; only a bare viewer file (nothing beyond the first 40000 bytes) or
// one that cannot be opened leaves it to ALLFILES.EXE here.
TEST_F(StartupTest, TheProgramReadsItsOwnFileUnlessItIsABareViewerFile) {
  const std::string ownFile = numberedAreas(3).bytes();  // Area 001 .. Area 003
  const std::string bareViewer(12000, 'V');
  struct Case {
    const char* what;
    const char* programFile;  // in the test's folder; "" none
    std::string programBytes;
    bool allFilesHere;  // ALLFILES.EXE with Area 001 .. Area 005
    const char* expected;  // "own", "here", or the message row's text
  };
  const std::string damagedText = kEdition.fileDamaged;
  const std::string notFoundText = kEdition.fileNotFound;
  const Case cases[] = {
      {"renamed, beside another ALLFILES.EXE", "BOARD2.EXE", ownFile, true, "own"},
      {"a name with parentheses, alone", "ALLFILES(1).EXE", ownFile, false, "own"},
      {"in another folder", "sub/ALLFILES.EXE", ownFile, true, "own"},
      {"a bare viewer file", "LSTWRAP.OVL", bareViewer, true, "here"},
      {"exactly the first region", "STUB.EXE", std::string(40000, ' '), true, "here"},
      {"one byte beyond the first region", "STUB.EXE", std::string(40001, ' '), true, "damaged"},
      {"the program file is gone", "GONE.EXE", "", true, "here"},
      {"the program file is a folder", "sub", "", true, "here"},
      {"a bare viewer file and no ALLFILES.EXE", "LSTWRAP.OVL", bareViewer, false, "not found"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(directory + "/sub");
    std::filesystem::remove(directory + "/ALLFILES.EXE");
    std::filesystem::create_directory(directory + "/sub");
    if (!c.programBytes.empty()) writeFile(c.programFile, c.programBytes);
    if (c.allFilesHere) writeAllFiles(numberedAreas(5).bytes());
    setProgramFile(directory + "/" + c.programFile);

    RunResult run = runViewer(key::kEnter + key::kEsc + "x");
    const std::string expected = c.expected;
    if (expected == "own" || expected == "here") {
      EXPECT_TRUE(menuShows(run, "Area 003"));
      EXPECT_EQ(menuShows(run, "Area 005"), expected == "here");
      EXPECT_EQ(run.status, 0);
    } else {
      const Snapshot& message = run.last(KeyWait::ErrorExit);
      const int row = expected == "damaged" ? 1 : 2;
      EXPECT_EQ(message.trimmedRow(row), expected == "damaged" ? damagedText : notFoundText);
      EXPECT_EQ(run.status, 1);
    }
    std::filesystem::remove(c.programFile);
  }
}

// Files cut short or without their end marker run past the end of the
// file (62); a position beyond 32 bits overflows (6): both are "damaged".
struct DamagedCase {
  const char* what;
  std::string bytes;
};

std::vector<DamagedCase> damagedCases() {
  AllFiles good = numberedAreas(5);
  std::string whole = good.bytes();
  size_t marker = whole.find(kEndMarker);
  AllFiles noMarker = good;
  noMarker.endMarker = false;
  AllFiles tooLarge = good;
  tooLarge.entries[2].position = "2147483648";
  AllFiles negativeTooLarge = good;
  negativeTooLarge.entries[0].position = "-2147483649";
  std::string noMarkerBytes = noMarker.indexText();
  return {
      {"shorter than the first region", whole.substr(0, 30000)},
      {"the first region only", whole.substr(0, 39999)},
      {"cut after the blank at 39999", whole.substr(0, 40000)},
      {"cut inside the first pair", whole.substr(0, 40000 + 5)},
      {"cut inside the end marker", whole.substr(0, marker + 6)},
      {"no end marker, the file ends", whole.substr(0, 40000) + noMarkerBytes},
      {"a position beyond 32 bits", tooLarge.bytes()},
      {"a position below -2^31", negativeTooLarge.bytes()},
      {"a first line of 513 bytes", withLongIndexLine(IndexLine::First, kLongestIndexLine + 1).bytes()},
      {"a position line of 513 bytes", withLongIndexLine(IndexLine::Position, kLongestIndexLine + 1).bytes()},
      {"a name line of 513 bytes", withLongIndexLine(IndexLine::Name, kLongestIndexLine + 1).bytes()},
      {"a dropped name line of 513 bytes",
       withLongIndexLine(IndexLine::DroppedName, kLongestIndexLine + 1).bytes()},
      {"names of 15000 bytes together", withNamesTotalling(kMostNameBytes + 1).bytes()},
  };
}

TEST_F(StartupTest, DamagedFilesShowTheDamagedMessage) {
  for (const DamagedCase& c : damagedCases()) {
    SCOPED_TRACE(c.what);
    writeAllFiles(c.bytes);
    RunResult run = runViewer(key::kEnter);
    ASSERT_EQ(run.waitKinds(), std::vector<KeyWait>{KeyWait::ErrorExit});
    EXPECT_EQ(run.waits[0].trimmedRow(1), kEdition.fileDamaged);
    EXPECT_TRUE(run.waits[0].rowIsBlank(2));
    EXPECT_EQ(run.status, 1);
    expectClearedLightGrey(run.final);
  }
}

TEST_F(StartupTest, AFileCutRightAfterTheMarkerStillLoads) {
  std::string whole = numberedAreas(2).bytes();
  writeAllFiles(whole.substr(0, whole.find(kEndMarker) + kEndMarker.size()));
  RunResult run = runViewer(key::kEnter);
  EXPECT_EQ(run.waitKinds().front(), KeyWait::StartPrompt);
  EXPECT_EQ(run.status, 0);
}

TEST_F(StartupTest, AnIndexWithoutAreasIsReportedBeforeTheTitleScreen) {
  AllFiles empty;
  empty.listCopy = kFormFeedLine;
  writeAllFiles(empty.bytes());
  RunResult run = runViewer(key::kEnter);
  ASSERT_EQ(run.waitKinds(), std::vector<KeyWait>{KeyWait::ErrorExit});
  const Snapshot& s = run.waits[0];
  EXPECT_EQ(s.trimmedRow(1), kEdition.noAreas);
  for (int row = 2; row <= 25; ++row) EXPECT_TRUE(s.rowIsBlank(row)) << row;
  EXPECT_EQ(s.foreground(1, 1), 7);
  EXPECT_EQ(s.background(1, 1), 0);
  EXPECT_EQ(s.image.cursorRow, 2);
  EXPECT_EQ(s.image.cursorColumn, 1);
  EXPECT_EQ(run.status, 1);
}

TEST_F(StartupTest, OtherFailuresShowTheirNumber) {
  AllFiles file = numberedAreas(2);
  file.entries[0].position = "1500";  // the search would start at byte 0: 63
  writeAllFiles(file.bytes());
  RunResult run = runViewer(key::kEnter + key::kEnter + "x");
  EXPECT_EQ(run.waitKinds().back(), KeyWait::ErrorExit);
  const Snapshot& s = run.last(KeyWait::ErrorExit);
  EXPECT_EQ(s.row(1).substr(0, std::string(kEdition.failureNumber).size() + 4),
            std::string(kEdition.failureNumber) + " 63 ");
  EXPECT_EQ(s.image.cursorRow, 2) << "a line break follows the number";
  EXPECT_EQ(run.status, 1);
  expectClearedLightGrey(run.final);
}

// Failure 5 (a name too wide for the screen, an overlong line) ends the
// program at once: no message, no key wait, a cleared screen, status 1.
TEST_F(StartupTest, ArgumentOutOfRangeEndsSilently) {
  struct Case {
    const char* what;
    std::string name;
  };
  const Case cases[] = {
      {"a name of 74 characters", std::string(74, 'N')},
      {"a name of 512 characters, the longest an index line may be", std::string(512, 'N')},
      {"a name line beyond the text limit", std::string(40000, 'N')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AllFiles file = numberedAreas(3);
    file.entries[1].name = c.name;
    writeAllFiles(file.bytes());
    RunResult run = runViewer(key::kEnter + key::kEnter);
    for (KeyWait wait : run.waitKinds()) EXPECT_NE(wait, KeyWait::ErrorExit);
    EXPECT_EQ(run.status, 1);
    expectClearedLightGrey(run.final);
  }
}

// A list line is a text too: one past the text limit ends the view the
// same silent way, one at the limit is shown cut to 80 columns.
TEST_F(StartupTest, AListLineBeyondTheTextLimitEndsSilently) {
  struct Case {
    int length;
    int status;
  };
  for (const Case& c : {Case{32767, 0}, Case{32768, 1}}) {
    SCOPED_TRACE(c.length);
    ListArea area = makeArea("LONG LINE", 2);
    area.lines.push_back(std::string(static_cast<size_t>(c.length), 'L'));
    writeAllFiles(fromAreas({area}).bytes());
    RunResult run = runViewer(key::kEnter + key::kEnter + key::kEsc + key::kEsc);
    for (KeyWait wait : run.waitKinds()) EXPECT_NE(wait, KeyWait::ErrorExit);
    EXPECT_EQ(run.status, c.status);
    if (c.status == 0) {
      EXPECT_EQ(run.last(KeyWait::PageView).row(6), std::string(80, 'L'));
    } else {
      EXPECT_TRUE(run.all(KeyWait::PageView).empty());
      expectClearedLightGrey(run.final);
    }
  }
}

// A heading line is a text too: its first 80 columns are shown whatever its
// length within the text limit, and one past the limit ends silently.
TEST_F(StartupTest, LongHeadingLinesShowTheirStartOrEndSilently) {
  struct Case {
    int length;
    int status;
  };
  for (const Case& c : {Case{20000, 0}, Case{32767, 0}, Case{40000, 1}}) {
    SCOPED_TRACE(c.length);
    ListArea area = makeArea("LONG HEADING", 2);
    area.lines[1] += std::string(static_cast<size_t>(c.length) - area.lines[1].size(), '-');
    writeAllFiles(fromAreas({area}).bytes());
    RunResult run = runViewer(key::kEnter + key::kEnter + key::kEsc + key::kEsc);
    for (KeyWait wait : run.waitKinds()) EXPECT_NE(wait, KeyWait::ErrorExit);
    EXPECT_EQ(run.status, c.status);
    if (c.status == 0) {
      const Snapshot& page = run.last(KeyWait::PageView);
      EXPECT_EQ(page.row(2), area.lines[1].substr(0, 80));
      EXPECT_EQ(page.row(3), area.lines[2] + std::string(80 - area.lines[2].size(), ' '));
    } else {
      EXPECT_TRUE(run.all(KeyWait::PageView).empty());
      expectClearedLightGrey(run.final);
    }
  }
}

TEST_F(StartupTest, NamesOf73CharactersStillFit) {
  AllFiles file = numberedAreas(3);
  file.entries[1].name = std::string(73, 'N');
  writeAllFiles(file.bytes());
  RunResult run = runViewer(key::kEnter + key::kEsc);
  EXPECT_EQ(run.waitKinds().back(), KeyWait::Farewell);
  EXPECT_EQ(run.status, 0);
}

// Every name as long as an index line may be: far more than the index's
// region holds, which is a damaged index on every machine, never the memory
// message of a machine that cannot keep them.
TEST_F(StartupTest, FourHundredFiftyLongestNamesAreADamagedIndex) {
  AllFiles file = numberedAreas(450, 0);
  for (IndexEntry& entry : file.entries) entry.name = std::string(512, 'L');
  file.listCopy = kFormFeedLine;
  writeAllFiles(file.bytes());
  RunResult run = runViewer(key::kEnter);
  ASSERT_EQ(run.waitKinds(), std::vector<KeyWait>{KeyWait::ErrorExit});
  EXPECT_EQ(run.waits[0].trimmedRow(1), kEdition.fileDamaged);
  EXPECT_EQ(run.status, 1);
}

// With the input at its end, waits for any key return at once and waits
// for particular keys leave through the normal exit.
TEST_F(StartupTest, ClosedInputAtEveryWaitEndsWithoutHanging) {
  writeAllFiles(numberedAreas(30, 30).bytes());
  struct Case {
    const char* what;
    std::string keys;
    std::vector<KeyWait> waits;
  };
  const std::vector<Case> cases = {
      {"start prompt", "", {KeyWait::StartPrompt, KeyWait::Farewell}},
      {"menu", key::kEnter, {KeyWait::StartPrompt, KeyWait::Menu, KeyWait::Farewell}},
      {"menu help",
       key::kEnter + key::kF1,
       {KeyWait::StartPrompt, KeyWait::Menu, KeyWait::Help, KeyWait::Menu, KeyWait::Farewell}},
      {"page view",
       key::kEnter + key::kEnter,
       {KeyWait::StartPrompt, KeyWait::Menu, KeyWait::PageView, KeyWait::Farewell}},
      {"view help",
       key::kEnter + key::kEnter + key::kF1,
       {KeyWait::StartPrompt, KeyWait::Menu, KeyWait::PageView, KeyWait::Help,
        KeyWait::PageView, KeyWait::Farewell}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RunResult run = runViewer(c.keys);
    EXPECT_EQ(run.waitKinds(), c.waits);
    EXPECT_EQ(run.status, 0);
    expectClearedLightGrey(run.final);
  }
}

TEST_F(StartupTest, ClosedInputAtTheErrorExit) {
  RunResult run = runViewer("");
  EXPECT_EQ(run.waitKinds(), std::vector<KeyWait>{KeyWait::ErrorExit});
  EXPECT_EQ(run.status, 1);
}

}  // namespace
}  // namespace viewer_test

namespace viewer_test {
namespace {

// The handler's choice for each kind of code, whatever raised it.
TEST_F(StartupTest, TheHandlerChoosesByCode) {
  struct Case {
    int code;
    int messageRow;           // 0: no message
    std::string message;
    bool waits;
    int status;
  };
  const std::string number = kEdition.failureNumber;
  const Case cases[] = {
      {9, 1, kEdition.notEnoughMemory, true, 1},
      {14, 1, kEdition.notEnoughMemory, true, 1},
      {53, 2, kEdition.fileNotFound, true, 1},
      {62, 1, kEdition.fileDamaged, true, 1},
      {6, 1, kEdition.fileDamaged, true, 1},
      {7, 1, number + " 7", true, 1},
      {52, 1, number + " 52", true, 1},
      {75, 1, number + " 75", true, 1},
      {5, 0, "", false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    RunResult run = runBody([&] {
      rt::setFailureHandler(viewer::handleFailure);
      rt::raiseFailure(c.code);
    });
    EXPECT_EQ(run.status, c.status);
    if (c.waits) {
      ASSERT_EQ(run.waitKinds(), std::vector<KeyWait>{KeyWait::ErrorExit});
      const Snapshot& s = run.waits[0];
      for (int row = 1; row <= 25; ++row) {
        EXPECT_EQ(s.trimmedRow(row), row == c.messageRow ? c.message : "") << "row " << row;
      }
    } else {
      EXPECT_TRUE(run.waits.empty());
    }
    expectClearedLightGrey(run.final);
  }
}

TEST_F(StartupTest, TheLeaveRequestIsTheNormalExit) {
  RunResult run = runBody([] {
    rt::setFailureHandler(viewer::handleFailure);
    rt::raiseFailure(viewer::kLeaveRequest);
  });
  EXPECT_EQ(run.waitKinds(), std::vector<KeyWait>{KeyWait::Farewell});
  EXPECT_EQ(run.status, 0);
}

}  // namespace
}  // namespace viewer_test
