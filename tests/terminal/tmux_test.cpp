// A check as a person would make it: the demo program in a real terminal
// multiplexer (tmux) at 80 x 25, started from an interactive shell, keys
// typed, stopped with Ctrl-Z and brought back with fg. Skipped without tmux.
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

const std::string kDemo = LST_BIN_DIR "/terminal_demo";

class InTmux : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::system("command -v tmux >/dev/null 2>&1") != 0) GTEST_SKIP() << "tmux is not installed";
    socket_ = "lsttest-" + std::to_string(getpid());
    ASSERT_EQ(tmux("-f /dev/null new-session -d -s t -x 80 -y 25 "
                   "'env -i PATH=/usr/bin:/bin HOME=/tmp TERM=tmux-256color LANG=C.UTF-8 "
                   "COLORTERM=truecolor PS1=\"$ \" bash --norc --noprofile -i'"),
              0);
    tmux("set-option -t t status off");
    started_ = true;
  }
  void TearDown() override {
    if (started_) tmux("kill-server");
  }

  int tmux(const std::string& arguments) {
    std::string command = "tmux -L " + socket_ + " " + arguments + " >/dev/null 2>&1";
    return std::system(command.c_str());
  }
  std::string capture() {
    std::string command = "tmux -L " + socket_ + " capture-pane -p -t t 2>/dev/null";
    std::string text;
    if (FILE* pipe = popen(command.c_str(), "r")) {
      char buffer[4096];
      for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
      pclose(pipe);
    }
    return text;
  }
  bool waitFor(const std::string& text, int timeoutMs = 10000) {
    for (int waited = 0; waited < timeoutMs; waited += 50) {
      if (capture().find(text) != std::string::npos) return true;
      usleep(50 * 1000);
    }
    return false;
  }
  void keys(const std::string& names) { tmux("send-keys -t t " + names); }

  std::string socket_;
  bool started_ = false;
};

TEST_F(InTmux, DrawKeysStopResumeAndEnd) {
  ASSERT_TRUE(waitFor("$")) << capture();
  keys("'" + kDemo + "' Enter");
  ASSERT_TRUE(waitFor("Press keys; Esc ends.")) << capture();
  std::string screen = capture();
  EXPECT_EQ(screen.substr(0, screen.find('\n')),
            "\xe2\x95\x94" + [] { std::string s; for (int i = 0; i < 78; ++i) s += "\xe2\x95\x90"; return s; }() +
                "\xe2\x95\x97");
  EXPECT_NE(screen.find("\xe2\x98\xba\xe2\x98\xbb\xe2\x99\xa5"), std::string::npos) << screen;
  keys("Up");
  ASSERT_TRUE(waitFor("Key 4800  Keys 1")) << capture();
  keys("C-z");
  ASSERT_TRUE(waitFor("Stopped")) << capture();
  keys("fg Enter");
  ASSERT_TRUE(waitFor("Key 4800  Keys 1")) << capture();
  EXPECT_EQ(capture().find("Stopped"), std::string::npos) << "the screen is drawn anew";
  keys("F1");
  ASSERT_TRUE(waitFor("Key 3B00  Keys 2")) << capture();
  keys("Home");
  ASSERT_TRUE(waitFor("Key 4700  Keys 3")) << capture();
  keys("PageDown");
  ASSERT_TRUE(waitFor("Key 5100  Keys 4")) << capture();
  keys("Escape");
  ASSERT_TRUE(waitFor("Press keys; Esc ends.\n$")) << capture();
  keys("'echo status=$?' Enter");
  ASSERT_TRUE(waitFor("status=0")) << capture();
  screen = capture();
  EXPECT_NE(screen.find("\xe2\x95\x91 Blinking"), std::string::npos) << "the last screen stays\n" << screen;
}

}  // namespace
