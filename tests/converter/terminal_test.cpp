// The built LSTWRAP under a pseudo-terminal, as the operator sees it: the
// blue progress screen with its frame, rows, colours and bars, the
// completion screen, and Esc during a long scan.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include "binary_run.h"
#include "converter_harness.h"
#include "tests/support/pty_session.h"

namespace convtest {
namespace {

constexpr uint32_t kVga[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
                               0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

int palette(uint32_t rgb, bool isRgb) {
  if (!isRgb) return -1;
  for (int i = 0; i < 16; ++i) {
    if (kVga[i] == rgb) return i;
  }
  return -1;
}

std::string times(const std::string& utf8, int count) {
  std::string s;
  for (int i = 0; i < count; ++i) s += utf8;
  return s;
}

const std::string kH = "\u2500", kV = "\u2502", kFull = "\u2588";

std::string arrowControl() { return crlf({"BEGINHEAD", "AREA>", "      @@@@@@@@@@@@@@@@@@@@", "ENDHEAD"}); }

class ConverterTerminal : public ConverterTest {
 protected:
  void SetUp() override {
    ConverterTest::SetUp();
    ASSERT_EQ(access(converterPath().c_str(), X_OK), 0) << converterPath() << " is not built";
  }
  std::unique_ptr<lsttest::PtySession> start(const std::vector<std::string>& arguments) {
    lsttest::PtyOptions options;
    options.workingDirectory = dir_;
    std::vector<std::string> argv = {converterPath()};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return lsttest::PtySession::startCommand(argv, options);
  }
  int fg(lsttest::PtySession& s, int r, int c) { return palette(s.cell(r, c).fg, s.cell(r, c).fgRgb); }
  int bg(lsttest::PtySession& s, int r, int c) { return palette(s.cell(r, c).bg, s.cell(r, c).bgRgb); }
};

TEST_F(ConverterTerminal, ProgressAndCompletionScreens) {
  writeFile("LSTWRAP.CTL", arrowControl());
  writeFile("BOARD.LST", crlf({"banner", "AREA> Games", "GAME.ZIP", "AREA> Tools", "TOOL.ZIP"}));
  writeFile("LSTWRAP.OVL", std::string(30000, 'V'));
  auto s = start({"BOARD.LST", "/E"});
  ASSERT_TRUE(s->waitForText("Press a key to return to DOS !")) << s->terminal().screenText();
  s->waitForQuiet();

  EXPECT_EQ(s->rowText(1), "\u250C" + times(kH, 25) + "\u2524 Brannholt's LSTWRAP v2.1a \u251C" + times(kH, 24) + "\u2510");
  EXPECT_EQ(s->rowText(2), kV + std::string(78, ' ') + kV);
  EXPECT_EQ(s->rowText(22), "\u251C" + times(kH, 78) + "\u2524");
  EXPECT_EQ(s->rowText(25), "\u2514" + times(kH, 78) + "\u2518");
  auto inside = [&](int r) {
    std::string t = s->rowText(r);
    std::string body = t.substr(kV.size(), t.size() - 2 * kV.size());
    while (!body.empty() && body.back() == ' ') body.pop_back();
    return body;
  };
  EXPECT_EQ(inside(3), " Currently searching BOARD.LST  for Area's");
  EXPECT_EQ(inside(4), " Searching line       5 ,237% completed");
  EXPECT_EQ(inside(5), " Currently found    2 area's");
  EXPECT_EQ(inside(6), " Last area found : Tools");
  EXPECT_EQ(inside(8), " Creating .EXE-code !");
  EXPECT_EQ(inside(11), " Currently pasting Data to Exe-code !");
  EXPECT_EQ(inside(14), " Currently pasting Allfiles-list to Exe-code !");
  EXPECT_EQ(inside(17), " Press a key to return to DOS !");
  EXPECT_EQ(inside(23), " Converting BOARD.LST  to ALLFILES.EXE                         <ESC> to quit.");
  EXPECT_EQ(inside(24), " Completed !");
  std::string fullBar = times(kFull, 23) + " 100 " + times(kFull, 22);
  for (int r : {9, 12, 15}) EXPECT_EQ(inside(r), " " + fullBar) << r;

  EXPECT_EQ(fg(*s, 1, 1), 15);
  EXPECT_EQ(bg(*s, 1, 1), 1);
  EXPECT_EQ(bg(*s, 12, 40), 1);
  for (int r : {3, 4, 5, 6, 8, 11, 14, 17, 23, 24}) EXPECT_EQ(fg(*s, r, 3), 14) << r;
  EXPECT_EQ(fg(*s, 23, 65), 10);
  EXPECT_EQ(fg(*s, 9, 3), 15);
  EXPECT_EQ(fg(*s, 9, 27), 12);  // the per cent value in the bar
  EXPECT_EQ(fg(*s, 9, 31), 15);

  // While "Completed !" waits for its key, ALLFILES.EXE is in place and no
  // scratch file is left.
  EXPECT_EQ(folderNames(), (std::vector<std::string>{"ALLFILES.EXE", "BOARD.LST", "LSTWRAP.CTL", "LSTWRAP.OVL"}));
  EXPECT_EQ(readFile("ALLFILES.EXE").size(), 55000u + 3 + crlf({"AREA> Games", "GAME.ZIP", "AREA> Tools", "TOOL.ZIP"}).size() + 6);

  s->sendKeys("x");
  ASSERT_TRUE(s->waitForExit());
  EXPECT_EQ(s->exitStatus(), 0);
  EXPECT_EQ(s->rowText(1), "");
  EXPECT_TRUE(fileExists("ALLFILES.EXE"));
}

// Feeds an endless list into a named pipe until its reader closes it or the
// feeder is dropped, so the scan lasts as long as the test needs, however
// fast the converter or slow the machine.
class EndlessList {
 public:
  explicit EndlessList(const std::string& name) {
    EXPECT_EQ(mkfifo(name.c_str(), 0644), 0);
    thread_ = std::thread([this, name] {
      // Not blocking while nobody reads, so that a run that never opens the
      // list cannot hold the test.
      int fd = -1;
      while (fd < 0 && !stop_) {
        fd = open(name.c_str(), O_WRONLY | O_NONBLOCK);
        if (fd < 0) usleep(1000);
      }
      if (fd < 0) return;
      fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
      std::string block;
      std::string fileLine = "FILENAME.ZIP    123,456  03-04-95  A file with a description\r\n";
      for (int area = 0; area < 10; ++area) {
        block += "AREA> Area " + std::to_string(area) + "\r\n";
        for (int i = 0; i < 100; ++i) block += fileLine;
      }
      while (!stop_) {
        // The reader's end closes the pipe: EPIPE, with SIGPIPE ignored.
        if (write(fd, block.data(), block.size()) <= 0) break;
      }
      close(fd);
    });
  }
  ~EndlessList() {
    stop_ = true;
    thread_.join();
  }

 private:
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

TEST_F(ConverterTerminal, EscDuringALongScanAborts) {
  struct sigaction ignore = {}, previous = {};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGPIPE, &ignore, &previous);
  writeFile("LSTWRAP.CTL", arrowControl());
  writeFile("LSTWRAP.OVL", std::string(30000, 'V'));
  writeFile("ALLFILES.EXE", "earlier");
  {
    EndlessList list("BOARD.LST");
    auto s = start({"BOARD.LST", "/E"});
    ASSERT_TRUE(s->waitForText("Last area found : Area")) << s->terminal().screenText();
    // The scan's own step line, under the converting line. A flush may fall
    // between the rows the scan writes, so the step line is waited for too.
    ASSERT_TRUE(s->waitForText("STEP 1/4")) << s->terminal().screenText();
    EXPECT_EQ(s->rowText(24), kV + " STEP 1/4" + std::string(69, ' ') + kV);
    EXPECT_EQ(s->rowText(23).substr(0, kV.size() + 20), kV + " Converting BOARD.LS");
    s->sendKeys("\x1b");
    ASSERT_TRUE(s->waitForExit(60000));
    EXPECT_EQ(s->exitStatus(), 1);
    EXPECT_EQ(s->rowText(1), "User aborted convertion !") << s->terminal().screenText();
  }
  sigaction(SIGPIPE, &previous, nullptr);
  EXPECT_EQ(folderNames(), (std::vector<std::string>{"ALLFILES.EXE", "BOARD.LST", "LSTWRAP.CTL", "LSTWRAP.OVL"}));
  EXPECT_EQ(readFile("ALLFILES.EXE"), "earlier");
}

}  // namespace
}  // namespace convtest
