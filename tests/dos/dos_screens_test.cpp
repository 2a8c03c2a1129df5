// The DOS viewer in DOSBox against the Linux viewer, cell for cell: every
// session of dos_sessions.cpp runs once in DOSBox (all of them from one batch file, in one
// DOSBox start) and once in-process on Linux with the same files and keys.
// Every screen at a key wait (character and attribute of all 2000 cells, the
// cursor), the screen left behind and the exit status must be the same.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "dos_session.h"
#include "dos_sessions.h"
#include "dosbox_runner.h"
#include "linux_comparison.h"

namespace dostest {
namespace {

namespace fs = std::filesystem;

constexpr int kDosBoxSeconds = 120;

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// ---- One DOSBox run for all sessions ---------------------------------------

struct DosRun {
  bool ran = false;
  std::string skipped;  // why nothing ran
  std::string folder;
  std::vector<Session> sessions;
  std::vector<DosOutcome> outcomes;
};

DosRun& dosRun() {
  static DosRun run;
  return run;
}

void runAllInDosBox() {
  DosRun& run = dosRun();
  if (run.ran) return;
  run.ran = true;
  const std::string dosbox = findDosBox();
  if (dosbox.empty()) {
    run.skipped = "dosbox is not installed (scripts/ensure-tools.sh installs it)";
    return;
  }
  for (const char* needed : {LST_DOS_HOOKED_VIEWER, LST_DOS_SHIPPED_VIEWER}) {
    if (!fs::exists(needed)) {
      run.skipped = std::string(needed) + " was not built";
      return;
    }
  }
  const DosViewers viewers{readFile(LST_DOS_HOOKED_VIEWER), readFile(LST_DOS_SHIPPED_VIEWER)};
  run.sessions = allSessions(viewers);
  std::string pattern = (fs::temp_directory_path() / "dos-screens-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    run.skipped = "no temporary folder";
    return;
  }
  run.folder = pattern;
  prepareSessions(run.folder, run.sessions, LST_DOS_TOOLS_DIR, "RUN.BAT");
  DosBoxResult result = runBatchInDosBox(dosbox, run.folder, "RUN.BAT", kDosBoxSeconds);
  run.outcomes = readOutcomes(run.folder, run.sessions.size());
  if (!result.finished) {
    for (DosOutcome& outcome : run.outcomes) {
      if (!outcome.problem.empty()) outcome.problem += "; " + result.problem;
    }
  }
}

class DosScreens : public LinuxComparison, public testing::WithParamInterface<std::string> {
 protected:
  static void SetUpTestSuite() { runAllInDosBox(); }
  static void TearDownTestSuite() {
    std::error_code ignored;
    if (!dosRun().folder.empty() && !getenv("LST_KEEP_DOS_SESSIONS")) fs::remove_all(dosRun().folder, ignored);
  }
};

TEST_P(DosScreens, SameAsOnLinux) {
  const DosRun& run = dosRun();
  if (!run.skipped.empty()) GTEST_SKIP() << run.skipped;
  size_t index = 0;
  while (index < run.sessions.size() && run.sessions[index].name != GetParam()) ++index;
  ASSERT_LT(index, run.sessions.size());
  const Session& session = run.sessions[index];
  const DosOutcome& dos = run.outcomes[index];
  ASSERT_EQ(dos.problem, "") << "in " << run.folder << "/S" << (index < 9 ? "0" : "") << index + 1;
  expectSameAsOnLinux(session, dos);
}

// What a key costs in video memory: the hooked viewer's counts from the key
// wait before a key of the tour to the one after it. The screen side writes
// the cells that changed and places a hidden cursor nowhere, so a bar that
// moves costs a few hundred bytes and no BIOS call, a new page at most one
// screen (a copy of the whole screen per console change cost 140 KB and 35
// cursor calls for one move of the menu's bar).
TEST(DosVideoMemory, AKeyWritesOnlyTheCellsItChanges) {
  runAllInDosBox();
  const DosRun& run = dosRun();
  if (!run.skipped.empty()) GTEST_SKIP() << run.skipped;
  const std::string tour = "TitleMenuPagesHelpFarewell";
  size_t index = 0;
  while (index < run.sessions.size() && run.sessions[index].name != tour) ++index;
  ASSERT_LT(index, run.sessions.size());
  const Session& session = run.sessions[index];
  const DosOutcome& dos = run.outcomes[index];
  ASSERT_EQ(dos.problem, "");

  using viewer::KeyWait;
  struct Cost {
    size_t key;  // in the tour's keys
    uint16_t bios;
    KeyWait after;
    const char* what;
    int64_t mostBytes;
    int64_t mostCursorCalls;
  };
  const Cost costs[] = {
      {2, key::kEnter.bios, KeyWait::Menu, "entering the menu", kScreenBytes, 1},
      {3, key::kDown.bios, KeyWait::Menu, "a menu Down that does not scroll", 400, 0},
      {9, key::kUp.bios, KeyWait::Menu, "a menu Up that does not scroll", 400, 0},
      {6, key::kPageDown.bios, KeyWait::Menu, "the menu's PgDn", kScreenBytes, 0},
      {8, key::kEnd.bios, KeyWait::Menu, "the menu's End", kScreenBytes, 0},
      {16, key::kPageDown.bios, KeyWait::PageView, "an area's PgDn", kScreenBytes, 0},
      {18, key::kPageUp.bios, KeyWait::PageView, "an area's PgUp", kScreenBytes, 0},
      {19, key::kHome.bios, KeyWait::PageView, "an area's Home", kScreenBytes, 0},
  };
  for (const Cost& cost : costs) {
    SCOPED_TRACE(cost.what);
    ASSERT_LT(cost.key + 1, dos.waits.size());
    ASSERT_EQ(session.keys[cost.key].bios, cost.bios) << "the tour's keys changed";
    const DosScreen& before = dos.waits[cost.key];
    const DosScreen& after = dos.waits[cost.key + 1];
    ASSERT_EQ(after.kind, static_cast<int>(cost.after));
    ASSERT_GE(before.videoBytes, 0) << "the hooked viewer counted nothing";
    const int64_t bytes = after.videoBytes - before.videoBytes;
    const int64_t calls = after.cursorCalls - before.cursorCalls;
    std::cout << "[  FIGURE  ] " << cost.what << ": " << bytes << " bytes of video memory, " << calls
              << " cursor calls\n";
    EXPECT_GT(bytes, 0) << "the screen changed";
    EXPECT_LE(bytes, cost.mostBytes);
    EXPECT_LE(calls, cost.mostCursorCalls);
  }
}

INSTANTIATE_TEST_SUITE_P(Sessions, DosScreens, testing::ValuesIn(sessionNames()),
                         [](const testing::TestParamInfo<std::string>& param) { return param.param; });

}  // namespace
}  // namespace dostest
