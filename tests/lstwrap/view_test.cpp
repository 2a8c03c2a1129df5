// `lstwrap view FILE`: refusals before the viewer starts (a table), and an
// ALLFILES.EXE made with each shipped viewer file (Linux, DOS, DOS and
// Windows; both editions) shown in a terminal the same as the Linux
// ALLFILES.EXE of the same list shows when run, screen for screen.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "tests/converter/binary_run.h"
#include "tests/support/file_bytes.h"
#include "tests/support/pty_session.h"
#include "tests/support/temp_dir.h"

namespace {

using convtest::Ended;

// LST_BIN_DIR has to be a string literal, because it is joined to "/lstwrap" by literal
// concatenation. The one path serves both kinds of run here: the plain ones through runBinary and
// those on a pseudo-terminal.
const std::string kLstwrap = LST_BIN_DIR "/lstwrap";

// What differs between the two editions. The constants below fill the fields by position, so a new
// field must be added at the same place in both. The three screen texts are searched for in the
// terminal and must match what the viewer shows letter for letter.
struct EditionTexts {
  std::string code;
  std::string viewerFile;
  std::string startPrompt;
  std::string menuStatus;
  std::string notFound;
};

const EditionTexts kEnglish = {"en", "LSTWRAP.OVL", "Press <ENTER> to continue ..",
                               "F1 - Help, Esc - End, Use cursorkeys to move and Enter to choose",
                               "The file : 'ALLFILES.EXE' was not found !"};
const EditionTexts kDutch = {"nl", "LSTWRAP.OV2", "Druk op <ENTER> om door te gaan ..",
                             "F1 - Hulp, Esc - Einde, Gebruik cursortoetsen om te kiezen en Enter om te kijken",
                             "De file : 'ALLFILES.EXE' is niet gevonden !"};

std::string fileBytes(const std::string& path) { return lsttest::readFileBytes(path); }

// ---- Refusals: status 2, one line on standard error, nothing shown --------

struct Refusal {
  // Shown by PrintTo when a case fails; the test itself makes no use of it.
  std::string what;
  // Runs once the temporary folder exists and before the program starts. The folder case creates
  // DIR.EXE by its bare name, so it counts on the temporary folder being the current one.
  std::function<void(const lsttest::TempDir&)> prepare;
  std::vector<std::string> arguments;  // after "view"
  // Compared whole, with the final newline, so any additional line on standard error fails the
  // case.
  std::string errors;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Refusal.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const Refusal& r, std::ostream* os) { *os << r.what; }

class ViewRefusals : public ::testing::TestWithParam<Refusal> {};

// For cases refused on their arguments alone, and for the missing file, where the folder has to
// stay without an ALLFILES.EXE.
void nothing(const lsttest::TempDir&) {}

// An MZ header and nothing of either edition's texts.
std::string bareMz() {
  std::string bytes(512, '\0');
  bytes[0] = 'M';
  bytes[1] = 'Z';
  // A paragraph is 16 bytes, so the header takes 2 x 16 = 32 of the 512 bytes.
  bytes[8] = 2;  // a header of two paragraphs, then no packed image
  return bytes;
}

// The same with a Windows part: offset 0x3C leads to "PE\0\0".
std::string bareMzPe(char peAt = 0x40) {
  std::string bytes = bareMz();
  // Only the low byte of the little-endian offset is set; the zeros above it make 0x40 read as 64.
  // The signature is put at 64 whatever peAt is, so 0x7F leads to byte 127, which is zero, and the
  // file counts as plain DOS.
  bytes[0x3C] = peAt;
  // The length 4 is given because a string built from the literal alone would end at its first
  // NUL. Four bytes replace four, so the file stays 512 bytes long.
  bytes.replace(0x40, 4, std::string("PE\0\0", 4));
  return bytes;
}

TEST_P(ViewRefusals, SayWhyWithStatus2) {
  const Refusal& r = GetParam();
  lsttest::TempDir dir;
  r.prepare(dir);
  std::vector<std::string> arguments = {"view"};
  arguments.insert(arguments.end(), r.arguments.begin(), r.arguments.end());
  convtest::useProgram(kLstwrap);
  Ended e = convtest::runBinary(arguments);
  convtest::useProgram("");
  // Expectations, not assertions, so a wrong status does not hide the message that came with it.
  EXPECT_EQ(e.status, 2);
  EXPECT_EQ(e.errors, r.errors);
  EXPECT_EQ(e.output, "");
}

// The cases go from bad arguments, through files that are no viewer program, to programs
// recognised by system but not by edition. Sizes decide some of them: "MZ" and 20 zeros make 22
// bytes, less than the 28 of the fixed MZ header, and "ELF" with its lead byte and 8 zeros makes
// 12, less than the 16 of the identification. With 60 zeros it is 64 bytes and passes as a Linux
// program. "\x7f" stands apart from "ELF" because E is a hexadecimal digit and would be taken into
// the escape.
INSTANTIATE_TEST_SUITE_P(
    Cases, ViewRefusals,
    ::testing::Values(
        Refusal{"no file", nothing, {}, "lstwrap view: give the FILE to show (an ALLFILES.EXE); see lstwrap view --help\n"},
        Refusal{"two files", nothing, {"A.EXE", "B.EXE"},
                "lstwrap view: one FILE only, not also 'B.EXE'; see lstwrap view --help\n"},
        Refusal{"unknown option", nothing, {"-x", "A.EXE"},
                "lstwrap view: unknown option '-x'; see lstwrap view --help\n"},
        Refusal{"an option of the converter", nothing, {"--areas", "A.EXE"},
                "lstwrap view: unknown option '--areas'; see lstwrap view --help\n"},
        Refusal{"wrong language", nothing, {"-l", "de", "A.EXE"},
                "lstwrap view: --language takes en or nl, not 'de'; see lstwrap view --help\n"},
        Refusal{"language without a value", nothing, {"A.EXE", "--language"},
                "lstwrap view: --language needs en or nl\n"},
        Refusal{"missing file", nothing, {"ALLFILES.EXE"}, "lstwrap view: ALLFILES.EXE: not found\n"},
        Refusal{"a folder", [](const lsttest::TempDir&) { std::filesystem::create_directory("DIR.EXE"); },
                {"DIR.EXE"}, "lstwrap view: DIR.EXE: access denied, or it is a folder or a device\n"},
        Refusal{"an empty file", [](const lsttest::TempDir& d) { d.write("EMPTY.EXE", ""); }, {"EMPTY.EXE"},
                "lstwrap view: EMPTY.EXE: not an ALLFILES.EXE: it starts with no viewer program (for DOS, DOS "
                "and Windows, or Linux)\n"},
        Refusal{"a list, not its ALLFILES.EXE",
                [](const lsttest::TempDir& d) { d.write("BOARD.LST", "AREA> Games\r\nGAME.ZIP  1,000\r\n"); },
                {"BOARD.LST"},
                "lstwrap view: BOARD.LST: not an ALLFILES.EXE: it starts with no viewer program (for DOS, DOS "
                "and Windows, or Linux)\n"},
        Refusal{"an MZ header cut short of its fixed part",
                [](const lsttest::TempDir& d) { d.write("SHORT.EXE", "MZ" + std::string(20, '\0')); }, {"SHORT.EXE"},
                "lstwrap view: SHORT.EXE: not an ALLFILES.EXE: it starts with no viewer program (for DOS, DOS "
                "and Windows, or Linux)\n"},
        Refusal{"an ELF header cut short of its identification",
                [](const lsttest::TempDir& d) { d.write("SHORT.EXE", "\x7f" "ELF" + std::string(8, '\0')); },
                {"SHORT.EXE"},
                "lstwrap view: SHORT.EXE: not an ALLFILES.EXE: it starts with no viewer program (for DOS, DOS "
                "and Windows, or Linux)\n"},
        Refusal{"a program without either edition's texts",
                [](const lsttest::TempDir& d) { d.write("OTHER.EXE", bareMz()); }, {"OTHER.EXE"},
                "lstwrap view: OTHER.EXE: a DOS program whose edition its bytes do not tell; give -l en or -l "
                "nl\n"},
        Refusal{"a DOS and Windows program without either edition's texts",
                [](const lsttest::TempDir& d) { d.write("PC.EXE", bareMzPe()); }, {"PC.EXE"},
                "lstwrap view: PC.EXE: a DOS and Windows program whose edition its bytes do not tell; give -l en "
                "or -l nl\n"},
        Refusal{"a Windows header offset that leads nowhere is a DOS program",
                [](const lsttest::TempDir& d) { d.write("PC.EXE", bareMzPe(0x7F)); }, {"PC.EXE"},
                "lstwrap view: PC.EXE: a DOS program whose edition its bytes do not tell; give -l en or -l nl\n"},
        Refusal{"a Linux program without either edition's texts",
                [](const lsttest::TempDir& d) { d.write("LINUX.EXE", "\x7f" "ELF" + std::string(60, '\0')); },
                {"LINUX.EXE"},
                "lstwrap view: LINUX.EXE: a Linux program whose edition its bytes do not tell; give -l en or -l "
                "nl\n"}));

TEST(View, LanguageOptionShowsThatEdition) {
  // A bare viewer file sends the viewer on to ALLFILES.EXE here, which is
  // missing: the error exit, in the edition -l names.
  lsttest::TempDir dir;
  // The table above has the same bytes refused for want of an edition, so here only the option can
  // have chosen Dutch.
  dir.write("OTHER.EXE", bareMz());
  lsttest::PtyOptions options;
  options.workingDirectory = dir.path();
  // Three spellings of one choice: a separate value, a shortened long option with "=", and a value
  // attached to -l with "--" ending the options. The first element names its type so that the type
  // of the whole list can be deduced.
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"-l", "nl", "OTHER.EXE"}, {"--lang=nl", "OTHER.EXE"}, {"-lnl", "--", "OTHER.EXE"}}) {
    std::vector<std::string> command = {kLstwrap, "view"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    auto session = lsttest::PtySession::startCommand(command, options);
    EXPECT_TRUE(session->waitForText(kDutch.notFound)) << arguments[0] << "\n" << session->terminal().screenText();
    // The message stays up until a key is pressed; the exit that follows gives 1, which tells it
    // from the refusals' 2.
    session->sendKeys("x");
    ASSERT_TRUE(session->waitForExit());
    EXPECT_EQ(session->exitStatus(), 1) << arguments[0];
  }
}

TEST(View, HelpNamesTheOptions) {
  convtest::useProgram(kLstwrap);
  Ended e = convtest::runBinary({"view", "--help"});
  convtest::useProgram("");
  EXPECT_EQ(e.status, 0);
  // rfind with position 0 can match only at the start, so the usage line must come first on
  // standard output.
  EXPECT_EQ(e.output.rfind("Usage: lstwrap view [-l en|nl] FILE\n", 0), 0u) << e.output;
  EXPECT_NE(e.output.find("--language=en|nl"), std::string::npos);
}

// ---- Every shipped viewer file, shown as the Linux file runs ---------------

struct Made {
  std::string system;  // the folder under bin/ ("" for Linux)
  // Points at kEnglish or kDutch themselves; the language test compares this address to pick the
  // other edition.
  const EditionTexts* edition;
};

void PrintTo(const Made& m, std::ostream* os) { *os << (m.system.empty() ? "linux" : m.system) << "_" << m.edition->code; }

class ViewShows : public ::testing::TestWithParam<Made> {
 protected:
  // A skip here keeps the test body from running. The Linux viewer is needed in every case, as the
  // reference. For "dos" and English the second path is dos/LSTWRAP.OVL under the bin folder; with
  // an empty system both paths are the same.
  void SetUp() override {
    const EditionTexts& e = *GetParam().edition;
    linuxViewer_ = std::string(LST_BIN_DIR) + "/" + e.viewerFile;
    viewer_ = std::string(LST_BIN_DIR) + "/" + (GetParam().system.empty() ? "" : GetParam().system + "/") + e.viewerFile;
    if (access(linuxViewer_.c_str(), R_OK) != 0) GTEST_SKIP() << "no shipped Linux viewer in this build";
    if (access(viewer_.c_str(), R_OK) != 0) GTEST_SKIP() << viewer_ << " is not built";
  }

  // The sample's ALLFILES.EXE with the Linux viewer file, executable, and
  // the same with the viewer file under test in its first region, not.
  void makeFiles(const lsttest::TempDir& dir) {
    const EditionTexts& e = *GetParam().edition;
    dir.write("BOARD.LST", fileBytes(LST_SOURCE_DIR "/examples/BOARD.LST"));
    dir.write("LSTWRAP.CTL", fileBytes(LST_SOURCE_DIR "/examples/LSTWRAP.CTL"));
    // Must come before the write into it. The converter is pointed at this folder, so it takes the
    // Linux viewer copied there.
    std::filesystem::create_directory("viewers");
    dir.write("viewers/" + e.viewerFile, fileBytes(linuxViewer_));
    convtest::useProgram(kLstwrap);
    Ended made = convtest::runBinary(
        {"-q", "-t", "linux", "-l", e.code, "--viewer-dir", "viewers", "-o", "LINUX.EXE", "BOARD.LST"});
    convtest::useProgram("");
    ASSERT_EQ(made.status, 0) << made.errors;
    std::string file = fileBytes("LINUX.EXE");
    std::string viewer = fileBytes(viewer_);
    // Also guards the subtraction below, which is unsigned and would wrap for a larger viewer. A
    // failed assertion leaves only makeFiles, hence the callers' ASSERT_NO_FATAL_FAILURE.
    ASSERT_LT(viewer.size(), 40000u);
    // The region keeps its 40000 bytes, so all that follows stays at its offset: a viewer of 30000
    // bytes gets 10000 spaces.
    file.replace(0, 40000, viewer + std::string(40000 - viewer.size(), ' '));
    dir.write("VIEWED.EXE", file);
    // Without the execute bit the screens cannot come from the system launching this file by name.
    chmod("VIEWED.EXE", 0644);
  }

  std::string linuxViewer_;
  std::string viewer_;
};

// Each step's keys and the text the screen then shows.
struct Step {
  std::string keys;
  // A function, since the awaited text depends on the edition being shown.
  std::function<std::string(const EditionTexts&)> shows;
};

// Plays one fixed set of keys and returns the screen after each step, with the exit status in
// `status`. It returns a value, so the fatal ASSERT macros cannot be used; after a missed text it
// goes on and still returns a screen for each step.
std::vector<std::string> screensAlong(const std::vector<std::string>& command, const std::string& folder,
                                      const EditionTexts& e, int& status) {
  // The first step sends no keys and waits for the opening screen. Then come Enter, cursor down
  // with Enter, and Page Down.
  const std::vector<Step> steps = {
      {"", [](const EditionTexts& t) { return t.startPrompt; }},
      {"\r", [](const EditionTexts& t) { return t.menuStatus; }},
      {"\x1b[B\r", [](const EditionTexts&) { return std::string("F1 - "); }},
      {"\x1b[6~", [](const EditionTexts&) { return std::string("F1 - "); }},
  };
  lsttest::PtyOptions options;
  options.workingDirectory = folder;
  auto session = lsttest::PtySession::startCommand(command, options);
  std::vector<std::string> screens;
  for (const Step& step : steps) {
    session->sendKeys(step.keys);
    EXPECT_TRUE(session->waitForText(step.shows(e))) << session->terminal().screenText();
    // "F1 - " also begins the menu's status line, so finding it does not prove that the new screen
    // is complete. Waiting for the output to stop settles the picture before it is kept.
    session->waitForQuiet();
    screens.push_back(session->terminal().screenText());
  }
  session->sendKeys("\x1b");  // back to the menu
  // Keeps the Esc apart from the next key: the same byte also begins cursor key sequences such as
  // those in the steps.
  session->waitForQuiet();
  session->sendKeys("\x1b");  // the farewell screen
  session->waitForQuiet();
  session->sendKeys("\r");
  EXPECT_TRUE(session->waitForExit());
  status = session->exitStatus();
  return screens;
}

TEST_P(ViewShows, TheSameScreensAndStatusAsRunningIt) {
  lsttest::TempDir dir;
  ASSERT_NO_FATAL_FAILURE(makeFiles(dir));
  const EditionTexts& e = *GetParam().edition;
  // Neither start value equals the 0 expected below, so a status that was never set cannot pass.
  int runStatus = -1;
  int viewStatus = -1;
  const auto ran = screensAlong({dir.path() + "/LINUX.EXE"}, dir.path(), e, runStatus);
  const auto viewed = screensAlong({kLstwrap, "view", "VIEWED.EXE"}, dir.path(), e, viewStatus);
  // Fatal, because the loop indexes both lists by the length of the first.
  ASSERT_EQ(ran.size(), viewed.size());
  for (size_t i = 0; i < ran.size(); ++i) EXPECT_EQ(viewed[i], ran[i]) << "screen " << i + 1;
  EXPECT_EQ(runStatus, 0);
  EXPECT_EQ(viewStatus, runStatus);
}

TEST_P(ViewShows, LanguageOptionOverridesTheFilesEdition) {
  lsttest::TempDir dir;
  ASSERT_NO_FATAL_FAILURE(makeFiles(dir));
  // VIEWED.EXE carries the viewer of its own edition, so asking for the opposite one shows that -l
  // wins over what the file's bytes tell.
  const EditionTexts& other = GetParam().edition == &kEnglish ? kDutch : kEnglish;
  lsttest::PtyOptions options;
  options.workingDirectory = dir.path();
  auto session = lsttest::PtySession::startCommand({kLstwrap, "view", "-l", other.code, "VIEWED.EXE"}, options);
  EXPECT_TRUE(session->waitForText(other.startPrompt)) << session->terminal().screenText();
  session->sendKeys("\r");
  // The menu is checked as well as the prompt, so the choice must hold past the first screen.
  EXPECT_TRUE(session->waitForText(other.menuStatus)) << session->terminal().screenText();
}

// Three systems by two editions. The Linux pair puts the Linux viewer back into its own region,
// which checks the view command with no change of system.
INSTANTIATE_TEST_SUITE_P(EveryViewerFile, ViewShows,
                         ::testing::Values(Made{"", &kEnglish}, Made{"", &kDutch}, Made{"dos", &kEnglish},
                                           Made{"dos", &kDutch}, Made{"pc", &kEnglish}, Made{"pc", &kDutch}),
                         [](const ::testing::TestParamInfo<Made>& made) {
                           // Test names may hold only letters, digits and underscores and must be
                           // unique; the empty system becomes "linux", giving names such as
                           // linux_en and pc_nl.
                           return (made.param.system.empty() ? std::string("linux") : made.param.system) + "_" +
                                  made.param.edition->code;
                         });

}  // namespace
