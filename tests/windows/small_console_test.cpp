// The Windows part of the pc viewer file in a console smaller than 80 x 25
// (a caller's small console window), under Wine in a 60 x 20 tmux window:
// a few sessions of tests/dos/dos_sessions.cpp from one batch file in one
// Wine start, with the hooked test build. The viewer grows the console to
// 80 x 25 for its run, so every screen at a key wait must be the Linux
// viewer's, cell for cell; at the end it gives the buffer size and the
// window back as they were, so the screen left behind is the Linux one as
// far as the console reaches, and the status is the Linux one.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/dos/dos_session.h"
#include "tests/dos/dos_sessions.h"
#include "wine_runner.h"
#include "wine_sessions.h"

namespace winetest {
namespace {

namespace fs = std::filesystem;
using dostest::DosOutcome;
using dostest::Session;

constexpr int kWineSeconds = 120;
constexpr WindowSize kSmallWindow{60, 20};

// The console's buffer size and window, as the hook writes them.
struct ConsoleSizes {
  int columns = 0, rows = 0;
  int left = 0, top = 0, right = 0, bottom = 0;
};

std::string describe(const ConsoleSizes& s) {
  return "buffer " + std::to_string(s.columns) + " x " + std::to_string(s.rows) + ", window " + std::to_string(s.left) +
         "," + std::to_string(s.top) + " to " + std::to_string(s.right) + "," + std::to_string(s.bottom);
}

struct SmallCase {
  const char* name;
  const char* session;  // of windowsSessions
  int bufferRows;       // 0: the buffer is the window, as Wine gives it
  int windowTop;
};

// The window at the buffer's top-left; below 40 lines of a caller's earlier
// output, 5 lines short of the buffer's end, which the viewer's 25 rows
// fill; and at the buffer's end, where the viewer's rows start 5 lines
// higher. Each time the window must come back to where it stood.
const SmallCase kCases[] = {
    {"TitleMenuPagesHelpFarewell", "TitleMenuPagesHelpFarewell", 0, 0},
    {"FileNotFound", "BareViewerWithoutAllfilesExe", 0, 0},
    {"BelowEarlierLines", "TitleMenuPagesHelpFarewell", 65, 40},
    {"AtTheBufferEnd", "TitleMenuPagesHelpFarewell", 62, 42},
};

void PrintTo(const SmallCase& c, std::ostream* out) { *out << c.name; }

ConsoleSizes expectedBefore(const SmallCase& c) {
  const int rows = c.bufferRows == 0 ? kSmallWindow.rows : c.bufferRows;
  return ConsoleSizes{kSmallWindow.columns,     rows, 0, c.windowTop, kSmallWindow.columns - 1,
                      c.windowTop + kSmallWindow.rows - 1};
}

std::string words(const std::vector<int>& values) {
  std::string bytes;
  for (int v : values) {
    bytes += static_cast<char>(v & 0xFF);
    bytes += static_cast<char>((v >> 8) & 0xFF);
  }
  return bytes;
}

std::vector<ConsoleSizes> readSizes(const std::string& path) {
  const std::string bytes = readFile(path);
  auto word = [&](size_t at) {
    return static_cast<int>(static_cast<int16_t>(static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8));
  };
  std::vector<ConsoleSizes> sizes;
  for (size_t at = 0; at + 12 <= bytes.size(); at += 12) {
    sizes.push_back(ConsoleSizes{word(at), word(at + 2), word(at + 4), word(at + 6), word(at + 8), word(at + 10)});
  }
  return sizes;
}

SessionsRun& smallRun() {
  static SessionsRun run;  // its sessions one a case, in kCases' order
  return run;
}

void runAllInWine() {
  SessionsRun& run = smallRun();
  if (!readyWine(run)) return;
  const std::vector<Session> all =
      dostest::windowsSessions(dostest::DosViewers{readFile(LST_PC_HOOKED_VIEWER), readFile(LST_PC_SHIPPED_VIEWER)});
  for (const SmallCase& c : kCases) {
    Session session;
    for (const Session& s : all) {
      if (s.name == c.session) session = s;
    }
    session.name = c.name;
    if (c.bufferRows != 0) session.files.push_back({"CONSOLE.DAT", words({kSmallWindow.columns, c.bufferRows, c.windowTop})});
    run.sessions.push_back(session);
  }
  runSessions(run, "wine-small", kWineSeconds, kSmallWindow);
}

class SmallConsole : public ConsoleComparison, public testing::WithParamInterface<SmallCase> {
 protected:
  static void SetUpTestSuite() { runAllInWine(); }
  static void TearDownTestSuite() { removeSessionsFolder(smallRun()); }

  // The console given back holds the screen's top-left as far as the window
  // reaches; the hook reads blanks beyond it.
  platform::ScreenImage leftBehindThere(const platform::ScreenImage& image) const override {
    platform::ScreenImage shown = shownThere(image);
    for (int row = 0; row < platform::kScreenRows; ++row) {
      for (int column = 0; column < platform::kScreenColumns; ++column) {
        if (row >= kSmallWindow.rows || column >= kSmallWindow.columns) {
          shown.cells[row][column] = platform::Cell{' ', 0x07};
        }
      }
    }
    return shown;
  }
};

TEST_P(SmallConsole, SameAsOnLinuxAndGivenBack) {
  const SessionsRun& run = smallRun();
  if (!run.skipped.empty()) GTEST_SKIP() << run.skipped;
  size_t index = 0;
  while (index < run.sessions.size() && run.sessions[index].name != GetParam().name) ++index;
  ASSERT_LT(index, run.sessions.size());
  const std::string here = run.folder + "/" + dostest::sessionFolder(index);
  ASSERT_EQ(run.outcomes[index].problem, "") << "in " << here;
  expectSameAsOnLinux(run.sessions[index], run.outcomes[index]);
  const std::vector<ConsoleSizes> sizes = readSizes(here + "/SIZES.DAT");
  ASSERT_EQ(sizes.size(), 2u) << "SIZES.DAT in " << here;
  EXPECT_EQ(describe(sizes[0]), describe(expectedBefore(GetParam()))) << "the console the program found";
  EXPECT_EQ(describe(sizes[1]), describe(sizes[0])) << "the console the program left";
}

INSTANTIATE_TEST_SUITE_P(Cases, SmallConsole, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<SmallCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace winetest
