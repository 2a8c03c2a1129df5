// The DOS viewer in DOSBox against the Linux viewer, cell for cell: every
// session below runs once in DOSBox (all of them from one batch file, in one
// DOSBox start) and once in-process on Linux with the same files and keys.
// Every screen at a key wait (character and attribute of all 2000 cells, the
// cursor), the screen left behind and the exit status must be the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "dos_session.h"
#include "dosbox_runner.h"
#include "tests/viewer/allfiles_builder.h"
#include "tests/viewer/hostile_files.h"
#include "tests/viewer/viewer_harness.h"

namespace dostest {
namespace {

namespace fs = std::filesystem;
using viewer_test::AllFiles;
using viewer_test::ListArea;

constexpr size_t kFirstRegion = 40000;
constexpr int kDosBoxSeconds = 120;

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The viewer files the sessions put in front of their data.
struct DosViewers {
  std::string hooked;   // the test build: screens and keys at every key wait
  std::string shipped;  // the file the converter takes
};

// `file` as ALLFILES.EXE with `viewer` in its first region instead of the
// builder's stand-in; a file cut inside the first region stays cut there.
std::string withViewer(const std::string& viewer, const std::string& file) {
  std::string whole = viewer;
  whole.resize(kFirstRegion, ' ');
  if (file.size() > kFirstRegion) whole += file.substr(kFirstRegion);
  whole.resize(file.size());
  return whole;
}

std::vector<Key> operator+(std::vector<Key> a, const std::vector<Key>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

using namespace key;

// Keys that end the program from any screen it may have reached.
const std::vector<Key> kLeaveFromAnywhere = {kEsc, kEsc, kEsc, kX, kX};

// The hostile-file tests' walk over every screen.
const std::vector<Key> kEveryScreen = {kEnter, kF1,  kX,    kEnd,  kEnter,    kPageDown, kEnd,
                                       kF1,    kDown, kEsc, kHome, kEnter,    kDown,     kUp,
                                       kEsc,   kPageDown, kEnter, kEnd, kEsc};

Session plain(const std::string& name, const DosViewers& v, const std::string& file, std::vector<Key> keys) {
  return Session{name, {{"ALLFILES.EXE", withViewer(v.hooked, file)}}, "ALLFILES.EXE", std::move(keys), false};
}

// 450 areas, the second one several pages long.
AllFiles fourHundredFiftyAreas() {
  std::vector<ListArea> areas;
  for (int i = 1; i <= 450; ++i) areas.push_back(viewer_test::makeArea(viewer_test::areaLabel(i), i == 2 ? 130 : 2));
  return viewer_test::fromAreas(areas);
}

Session tour(const DosViewers& v) {
  return plain("TitleMenuPagesHelpFarewell", v, fourHundredFiftyAreas().bytes(),
               {kX, kEsc, kEnter,                                           // the start prompt
                kDown, kDown, kDown, kPageDown, kPageDown, kEnd, kUp, kPageUp, kHome,  // the menu's window
                kF1, kX,                                                    // the menu's help
                kDown, kEnter, kPageDown, kEnd, kPageUp, kHome, kDown, kUp,  // an area's pages
                kF1, kX, kEsc,                                              // the view's help
                kEsc, kX});                                                 // the farewell screen
}

Session notFound(const DosViewers& v) {
  return Session{"BareViewerWithoutAllfilesExe", {{"VIEW.EXE", v.hooked}}, "VIEW.EXE", {kX}, false};
}

Session damaged(const DosViewers& v) {
  const std::string whole = viewer_test::numberedAreas(5).bytes();
  return plain("CutInsideTheIndex", v, whole.substr(0, 40000 + 30), {kX});
}

Session noAreas(const DosViewers& v) {
  AllFiles empty;
  empty.listCopy = viewer_test::kFormFeedLine;
  return plain("IndexWithoutAreas", v, empty.bytes(), {kX});
}

Session failureNumber(const DosViewers& v) {
  AllFiles file = viewer_test::numberedAreas(2);
  file.entries[0].position = "1500";  // the search would start before byte 1
  return plain("FailureNumber63", v, file.bytes(), {kEnter, kEnter, kX});
}

Session longLine(const DosViewers& v, int length) {
  ListArea area = viewer_test::makeArea("LONG LINE", 2);
  area.lines.push_back(std::string(static_cast<size_t>(length), 'L'));
  return plain("LineOf" + std::to_string(length), v, viewer_test::fromAreas({area}).bytes(),
               {kEnter, kEnter, kEsc, kEsc, kX});
}

Session longName(const DosViewers& v) {
  AllFiles file = viewer_test::numberedAreas(3);
  file.entries[1].name = std::string(74, 'N');
  return plain("NameTooWideForTheMenu", v, file.bytes(), {kEnter, kEsc, kX});
}

// A renamed or moved download reads itself, not the ALLFILES.EXE beside it.
Session renamed(const DosViewers& v) {
  return Session{"RenamedBesideAnotherAllfilesExe",
                 {{"BOARD2.EXE", withViewer(v.hooked, viewer_test::numberedAreas(3).bytes())},
                  {"ALLFILES.EXE", withViewer(v.hooked, viewer_test::numberedAreas(7).bytes())}},
                 "BOARD2.EXE",
                 {kEnter, kEnd, kEsc, kX},
                 false};
}

Session inAnotherFolder(const DosViewers& v) {
  return Session{"StartedByPathFromAnotherFolder",
                 {{"DOWNLOAD/BOARD(2).EXE", withViewer(v.hooked, viewer_test::numberedAreas(4).bytes())}},
                 "DOWNLOAD/BOARD(2).EXE",
                 {kEnter, kEnd, kEsc, kX},
                 false};
}

Session bareViewerHere(const DosViewers& v) {
  return Session{"BareViewerOpensAllfilesExeHere",
                 {{"VIEW.EXE", v.hooked}, {"ALLFILES.EXE", withViewer(v.hooked, viewer_test::numberedAreas(6).bytes())}},
                 "VIEW.EXE",
                 {kEnter, kEnd, kEsc, kX},
                 false};
}

Session hostile(const DosViewers& v) {
  return plain("ControlBytesAndEscapes", v, viewer_test::hostileAreas().bytes(), kEveryScreen + kLeaveFromAnywhere);
}

Session position(const DosViewers& v, const std::string& value, const std::string& name) {
  AllFiles file = viewer_test::numberedAreas(5, 40);
  for (viewer_test::IndexEntry& entry : file.entries) entry.position = value;
  return plain("Positions" + name, v, file.bytes(), kEveryScreen + kLeaveFromAnywhere);
}

Session cut(const DosViewers& v, size_t keep) {
  const std::string whole = viewer_test::hostileAreas().bytes();
  return plain("CutAt" + std::to_string(keep), v, whole.substr(0, keep), kEveryScreen + kLeaveFromAnywhere);
}

// The hostile-file tests' random damage, its first rounds.
std::vector<Session> randomDamage(const DosViewers& v) {
  const std::string whole = viewer_test::numberedAreas(40, 30).bytes();
  std::mt19937 random(1995);
  const Key choices[] = {kEnter, kEsc, kDown, kUp, kPageDown, kPageUp, kEnd, kHome, kF1, kX};
  std::vector<Session> sessions;
  for (int round = 0; round < 3; ++round) {
    std::string bytes = whole;
    for (int flips = 0; flips < 40; ++flips) {
      size_t at = 40000 + random() % (bytes.size() - 40000);
      if (flips % 2 == 0) at = 40000 + random() % 2000;
      bytes[at] = static_cast<char>(random() % 256);
    }
    std::vector<Key> keys = {kEnter};
    for (int k = 0; k < 40; ++k) keys.push_back(choices[random() % 10]);
    sessions.push_back(plain("RandomDamage" + std::to_string(round), v, bytes, keys + kLeaveFromAnywhere));
  }
  return sessions;
}

// The shipped viewer, no hook: keys typed ahead into the BIOS buffer.
Session typedAhead(const DosViewers& v) {
  return Session{"ShippedViewerWithKeysTypedAhead",
                 {{"ALLFILES.EXE", withViewer(v.shipped, viewer_test::numberedAreas(20, 40).bytes())}},
                 "ALLFILES.EXE",
                 {kEnter, kDown, kDown, kEnter, kPageDown, kEnd, kF1, kX, kEsc, kEsc, kX},
                 true};
}

std::vector<Session> allSessions(const DosViewers& v) {
  std::vector<Session> sessions = {tour(v),          notFound(v),        damaged(v),       noAreas(v),
                                   failureNumber(v), longLine(v, 32767), longLine(v, 32768), longName(v),
                                   renamed(v),       inAnotherFolder(v), bareViewerHere(v), hostile(v)};
  for (const auto& [value, name] : std::vector<std::pair<std::string, std::string>>{
           {"0", "Zero"}, {"-1", "MinusOne"}, {"2147483647", "Largest"}, {"NaN", "NaN"}, {"55002", "InTheList"}}) {
    sessions.push_back(position(v, value, name));
  }
  for (size_t keep : {39990u, 40003u, 40400u, 47000u}) sessions.push_back(cut(v, keep));
  for (Session& s : randomDamage(v)) sessions.push_back(std::move(s));
  // Last: a program without the hook that did not end would hold up the rest.
  sessions.push_back(typedAhead(v));
  return sessions;
}

// The names for the test listing, known before any file is read.
std::vector<std::string> sessionNames() {
  std::vector<std::string> names;
  for (const Session& s : allSessions(DosViewers{"stand-in", "stand-in"})) names.push_back(s.name);
  return names;
}

// ---- One DOSBox run for all sessions ---------------------------------------

struct DosRun {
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

// ---- Comparing -------------------------------------------------------------

std::string cellText(uint8_t glyph, uint8_t attribute) {
  char text[32];
  std::snprintf(text, sizeof text, "%3u/%02X", static_cast<unsigned>(glyph), static_cast<unsigned>(attribute));
  return text;
}

std::string rowGlyphs(const uint8_t* cells) {
  std::string row;
  for (int c = 0; c < 80; ++c) {
    const uint8_t glyph = cells[2 * c];
    row += glyph >= 32 && glyph < 127 ? static_cast<char>(glyph) : '.';
  }
  return row;
}

// Every difference in words; empty when the screens are the same.
std::string screenDifferences(const DosScreen& dos, const platform::ScreenImage& onLinux, bool withCursor) {
  std::string found;
  int cells = 0;
  for (int r = 0; r < 25; ++r) {
    uint8_t linuxRow[160];
    bool rowDiffers = false;
    for (int c = 0; c < 80; ++c) {
      linuxRow[2 * c] = onLinux.cells[r][c].glyph;
      linuxRow[2 * c + 1] = onLinux.cells[r][c].attribute;
      const uint8_t glyph = dos.cells[static_cast<size_t>(r * 160 + 2 * c)];
      const uint8_t attribute = dos.cells[static_cast<size_t>(r * 160 + 2 * c + 1)];
      if (glyph == linuxRow[2 * c] && attribute == linuxRow[2 * c + 1]) continue;
      rowDiffers = true;
      if (++cells <= 8) {
        found += "row " + std::to_string(r + 1) + " column " + std::to_string(c + 1) + ": DOS " +
                 cellText(glyph, attribute) + ", Linux " + cellText(linuxRow[2 * c], linuxRow[2 * c + 1]) + "\n";
      }
    }
    if (rowDiffers && cells <= 8) {
      found += "  DOS   |" + rowGlyphs(&dos.cells[static_cast<size_t>(r * 160)]) + "|\n  Linux |" + rowGlyphs(linuxRow) +
               "|\n";
    }
  }
  if (cells > 8) found += std::to_string(cells) + " cells differ in all\n";
  if (!withCursor) return found;
  if (dos.cursorShown() != onLinux.cursorShown) {
    found += std::string("cursor ") + (dos.cursorShown() ? "shown" : "hidden") + " on DOS, " +
             (onLinux.cursorShown ? "shown" : "hidden") + " on Linux\n";
  } else if (onLinux.cursorShown) {
    // Column 81 (a write waiting after column 80) shows as column 80.
    const int column = onLinux.cursorColumn > 80 ? 80 : onLinux.cursorColumn;
    if (dos.cursorRow + 1 != onLinux.cursorRow || dos.cursorColumn + 1 != column) {
      found += "cursor at row " + std::to_string(dos.cursorRow + 1) + " column " + std::to_string(dos.cursorColumn + 1) +
               " on DOS, row " + std::to_string(onLinux.cursorRow) + " column " + std::to_string(column) + " on Linux\n";
    }
  }
  return found;
}

class DosScreens : public viewer_test::ViewerTest, public testing::WithParamInterface<std::string> {
 protected:
  static void SetUpTestSuite() { runAllInDosBox(); }
  static void TearDownTestSuite() {
    std::error_code ignored;
    if (!dosRun().folder.empty() && !getenv("LST_KEEP_DOS_SESSIONS")) fs::remove_all(dosRun().folder, ignored);
  }

  // The same session on Linux: its files in the test's folder, the same
  // program file, the same keys.
  viewer_test::RunResult runOnLinux(const Session& session) {
    for (const auto& [path, bytes] : session.files) {
      fs::create_directories(fs::path(directory) / fs::path(path).parent_path());
      viewer_test::writeFile(path, bytes);
    }
    setProgramFile(directory + "/" + session.program);
    return runViewer(terminalBytes(session.keys));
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

  viewer_test::RunResult onLinux = runOnLinux(session);
  EXPECT_EQ(dos.status, onLinux.status) << "the exit status (3: the keys ran out on DOS)";
  if (!session.typedAhead) {
    std::vector<int> dosKinds, linuxKinds;
    for (const DosScreen& s : dos.waits) dosKinds.push_back(s.kind);
    for (const viewer_test::Snapshot& s : onLinux.waits) linuxKinds.push_back(static_cast<int>(s.wait));
    EXPECT_EQ(dosKinds, linuxKinds) << "the key waits, in order";
    // Where the waits part, the screens before that point still tell.
    const size_t common = std::min(dos.waits.size(), onLinux.waits.size());
    for (size_t i = 0; i < common && dos.waits[i].kind == static_cast<int>(onLinux.waits[i].wait); ++i) {
      EXPECT_EQ(screenDifferences(dos.waits[i], onLinux.waits[i].image, true), "") << "at key wait " << i + 1;
    }
  }
  // The cursor left behind is DOS's own: on the line below the last text.
  EXPECT_EQ(screenDifferences(dos.final, onLinux.final.image, false), "") << "the screen left behind";
}

INSTANTIATE_TEST_SUITE_P(Sessions, DosScreens, testing::ValuesIn(sessionNames()),
                         [](const testing::TestParamInfo<std::string>& param) { return param.param; });

}  // namespace
}  // namespace dostest
