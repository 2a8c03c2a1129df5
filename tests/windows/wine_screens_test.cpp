// The Windows part of the pc viewer file under Wine against the Linux viewer,
// cell for cell. Every session of tests/dos/dos_sessions.cpp (windowsSessions)
// runs once under Wine, all from one batch file in one Wine start, with the
// hooked test build (tests/windows/console_hook.cpp: the console's cells read
// back at every key wait, keys put into the console's input), and once
// in-process on Linux. The console cannot blink, so the Linux screen is
// compared as a console shows it: blinking cells steady on their dark
// background, byte 0 as a blank. Then LSTWRAP converts the bundled sample
// with the shipped pc file, and the result runs once in a tmux window with
// real key presses, Ctrl-C among them.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/shared/cp437.h"
#include "tests/dos/dos_session.h"
#include "tests/dos/dos_sessions.h"
#include "tests/dos/linux_comparison.h"
#include "tests/viewer/allfiles_builder.h"
#include "wine_runner.h"
#include "wine_sessions.h"

namespace winetest {
namespace {

namespace fs = std::filesystem;
using dostest::DosOutcome;
using dostest::Session;

constexpr int kWineSeconds = 300;
constexpr int kScreenWaitSeconds = 30;

// ---- One Wine run for all sessions ------------------------------------------

SessionsRun& wineRun() {
  static SessionsRun run;
  return run;
}

void runAllInWine() {
  SessionsRun& run = wineRun();
  if (!readyWine(run)) return;
  const dostest::DosViewers viewers{readFile(LST_PC_HOOKED_VIEWER), readFile(LST_PC_SHIPPED_VIEWER)};
  run.sessions = dostest::windowsSessions(viewers);
  runSessions(run, "wine-screens", kWineSeconds, WindowSize{});
}

class WineScreens : public ConsoleComparison, public testing::WithParamInterface<std::string> {
 protected:
  static void SetUpTestSuite() { runAllInWine(); }
  static void TearDownTestSuite() { removeSessionsFolder(wineRun()); }
};

TEST_P(WineScreens, SameAsOnLinux) {
  const SessionsRun& run = wineRun();
  if (!run.skipped.empty()) GTEST_SKIP() << run.skipped;
  size_t index = 0;
  while (index < run.sessions.size() && run.sessions[index].name != GetParam()) ++index;
  ASSERT_LT(index, run.sessions.size());
  const Session& session = run.sessions[index];
  const DosOutcome& windows = run.outcomes[index];
  ASSERT_EQ(windows.problem, "") << "in " << run.folder << "/" << dostest::sessionFolder(index);
  expectSameAsOnLinux(session, windows);
  // The console is given back: the cursor shows again after every end.
  EXPECT_TRUE(windows.final.cursorShown()) << "the cursor after the program";
}

INSTANTIATE_TEST_SUITE_P(Sessions, WineScreens, testing::ValuesIn(dostest::windowsSessionNames()),
                         [](const testing::TestParamInfo<std::string>& param) { return param.param; });

// ---- The shipped file with real keys ----------------------------------------

// A tmux server of the test's own, with one 80 x 25 window running wine
// alone (so a Ctrl-C reaches only Wine's console), kept after it ends so
// its status can be read.
class TmuxWindow {
 public:
  TmuxWindow(const std::string& folder, const std::string& command) : socket_(folder + "/tmux.socket") {
    const std::string started = "tmux -u -S " + shellQuoted(socket_) + " -f /dev/null new-session -d -s viewer -x 80 -y 25 " +
                                shellQuoted(command) + " && tmux -S " + shellQuoted(socket_) +
                                " set-option -t viewer remain-on-exit on >/dev/null";
    ok_ = std::system(started.c_str()) == 0;
  }
  ~TmuxWindow() { tmux("kill-server"); }
  bool ok() const { return ok_; }

  std::string tmux(const std::string& arguments) const {
    std::string output;
    const std::string command = "tmux -u -S " + shellQuoted(socket_) + " " + arguments + " 2>/dev/null";
    if (FILE* pipe = popen(command.c_str(), "r")) {
      char buffer[4096];
      size_t got;
      while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, got);
      pclose(pipe);
    }
    return output;
  }
  std::string screen() const { return tmux("capture-pane -p -t viewer"); }
  void press(const std::string& key) const { tmux("send-keys -t viewer " + key); }
  bool ended() const { return tmux("display -p -t viewer '#{pane_dead}'") == "1\n"; }

 private:
  std::string socket_;
  bool ok_ = false;
};

// The screen's text as a terminal shows it: each row as UTF-8 without its
// trailing blanks, no empty rows at the end.
std::string textOf(const platform::ScreenImage& image) {
  std::vector<std::string> rows;
  for (const auto& row : image.cells) {
    std::string text;
    for (const platform::Cell& cell : row) {
      uint8_t bytes[3];
      const int count = platform::cp437::encodeUtf8(platform::cp437::kUnicode[cell.glyph], bytes);
      text.append(reinterpret_cast<const char*>(bytes), static_cast<size_t>(count));
    }
    while (!text.empty() && text.back() == ' ') text.pop_back();
    rows.push_back(text);
  }
  while (!rows.empty() && rows.back().empty()) rows.pop_back();
  std::string all;
  for (const std::string& r : rows) all += r + "\n";
  return all;
}

// The window's text as textOf writes a screen; a window kept after its
// program ended has tmux's own line at the bottom, which is left out.
std::string trimmedPane(const std::string& pane) {
  std::string text = pane;
  const size_t dead = text.rfind("Pane is dead");
  if (dead != std::string::npos && (dead == 0 || text[dead - 1] == '\n')) text.erase(dead);
  while (!text.empty() && (text.back() == '\n')) text.pop_back();
  return text.empty() ? text : text + "\n";
}

class WineShippedFile : public dostest::LinuxComparison {};

TEST_F(WineShippedFile, RealKeysInTmuxCtrlCIsAKey) {
  const std::string skipped = skipReason();
  if (!skipped.empty()) GTEST_SKIP() << skipped;
  std::string problem;
  const std::string prefix = preparedPrefix(&problem);
  ASSERT_EQ(problem, "");

  // The converter makes ALLFILES.EXE of the bundled sample with the
  // shipped pc file beside the list, as an operator would.
  std::string pattern = (fs::temp_directory_path() / "wine-shipped-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const std::string folder = pattern;
  for (const char* name : {"BOARD.LST", "LSTWRAP.CTL"}) {
    fs::copy_file(fs::path(LST_SOURCE_DIR) / "examples" / name, fs::path(folder) / name);
  }
  const fs::path viewerFile(LST_PC_SHIPPED_VIEWER);
  fs::copy_file(viewerFile, fs::path(folder) / viewerFile.filename());
  const std::string convert = "cd " + shellQuoted(folder) + " && " +
                              shellQuoted(std::string(LST_BIN_DIR) + "/LSTWRAP") + " BOARD.LST " +
                              (viewerFile.extension() == ".OV2" ? "/N" : "/E") + " </dev/null >/dev/null 2>&1";
  ASSERT_EQ(std::system(convert.c_str()), 0) << "LSTWRAP did not write ALLFILES.EXE";
  const std::string bytes = readFile(folder + "/ALLFILES.EXE");
  const std::string viewer = readFile(LST_PC_SHIPPED_VIEWER);
  ASSERT_EQ(bytes.substr(0, viewer.size()), viewer);

  using namespace dostest::key;
  // Ctrl-C at the start prompt is a key the prompt does not take; at the
  // farewell screen it is the key that ends the program, normally.
  const Session session{"Shipped", {{"ALLFILES.EXE", bytes}}, "ALLFILES.EXE",
                        {kEnter, kDown, kDown, kEnter, kEnd, kEsc, kEsc}, false};
  viewer_test::RunResult onLinux = runOnLinux(session);
  ASSERT_EQ(onLinux.waits.size(), session.keys.size() + 1);
  const std::string command = "cd " + shellQuoted(folder) + " && exec env -u DISPLAY -u WAYLAND_DISPLAY LANG=C.UTF-8 WINEPREFIX=" +
                              shellQuoted(prefix) +
                              " WINEARCH=win32 WINEDEBUG=-all WINEDLLOVERRIDES='mscoree,mshtml=' wine ALLFILES.EXE";
  {
    TmuxWindow window(folder, command);
    ASSERT_TRUE(window.ok());
    // Keys are pressed one at a time, each once the screen before it is
    // there: a key right after Esc would reach Wine as Alt and that key.
    auto waitFor = [&](const std::string& text, const std::string& what) {
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kScreenWaitSeconds);
      std::string shown;
      while (std::chrono::steady_clock::now() < deadline) {
        shown = trimmedPane(window.screen());
        if (shown == text) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
      }
      ADD_FAILURE() << what << ": the window shows\n" << shown << "\ninstead of\n" << text;
      return false;
    };
    // Wine's terminal input knows End only as ESC [ F.
    const char* tmuxKeys[] = {"Enter", "Down", "Down", "Enter", "-H 1b 5b 46", "Escape", "Escape"};
    ASSERT_TRUE(waitFor(textOf(onLinux.waits[0].image), "the start prompt"));
    window.press("C-c");
    for (size_t i = 0; i < session.keys.size(); ++i) {
      window.press(tmuxKeys[i]);
      ASSERT_TRUE(waitFor(textOf(onLinux.waits[i + 1].image), "after key " + std::to_string(i + 1)));
    }
    window.press("C-c");  // the farewell screen's any key
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kScreenWaitSeconds);
    while (!window.ended() && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ASSERT_TRUE(window.ended()) << "Ctrl-C at the farewell screen ended nothing; the window shows\n" << window.screen();
    EXPECT_EQ(window.tmux("display -p -t viewer '#{pane_dead_status}'"), "0\n") << "the normal exit's status";
    EXPECT_EQ(trimmedPane(window.screen()), textOf(onLinux.final.image)) << "the screen left behind";
  }
  std::error_code ignored;
  fs::remove_all(folder, ignored);
}

}  // namespace
}  // namespace winetest
