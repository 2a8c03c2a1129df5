// Running a program under a pseudo-terminal and looking at what a terminal
// would show.
//
//   lsttest::PtyOptions options;               // 80 x 25, UTF-8, truecolor
//   options.environment = {{"LC_ALL", "C"}};   // "" as value: unset
//   auto session = lsttest::PtySession::startCommand({LST_BIN_DIR "/LSTWRAP"}, options);
//   ASSERT_TRUE(session->waitForText("Usage"));
//   session->sendKeys("\r");
//   ASSERT_TRUE(session->waitForExit());
//   EXPECT_EQ(session->exitStatus(), 2);
//
// The child's output is fed into a terminal emulator (libvterm) of the
// same size; every wait is bounded.
#pragma once
#include <sys/types.h>
#include <termios.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/support/virtual_terminal.h"

namespace lsttest {

struct PtyOptions {
  int rows = 25;
  int columns = 80;
  // Applied in the child after the defaults TERM=xterm-256color,
  // COLORTERM=truecolor, LANG=C.UTF-8 (LC_ALL and LC_CTYPE unset).
  std::vector<std::pair<std::string, std::string>> environment;
  std::string workingDirectory;  // empty: the test's own
};

class PtySession {
 public:
  // argv[0] is the program's path.
  static std::unique_ptr<PtySession> startCommand(const std::vector<std::string>& argv,
                                                  const PtyOptions& options = {});
  // `body` runs in a forked child whose standard streams are the terminal;
  // the child ends with body's return value.
  static std::unique_ptr<PtySession> startFunction(const std::function<int()>& body,
                                                   const PtyOptions& options = {});
  ~PtySession();  // a child still running is killed

  void sendKeys(std::string_view bytes);
  void sendSignal(int signal);
  // Sets the terminal's size (the child gets SIGWINCH) and the emulator's.
  void resize(int rows, int columns);

  // Reads output until a row shows `utf8` (true) or the time is up.
  bool waitForText(std::string_view utf8, int timeoutMs = 10000);
  // Reads output until `bytes` appear in the raw output after `from`.
  bool waitForOutput(std::string_view bytes, size_t from = 0, int timeoutMs = 10000);
  // Reads output until the child has ended and all its output is in.
  bool waitForExit(int timeoutMs = 10000);
  // Reads output until none has come for `quietMs` (bounded by timeoutMs).
  void waitForQuiet(int quietMs = 200, int timeoutMs = 10000);

  // What the terminal shows.
  const VirtualTerminal& terminal() const { return *terminal_; }
  std::string rowText(int row) const { return terminal_->rowText(row); }
  ScreenCell cell(int row, int column) const { return terminal_->cell(row, column); }
  // Every byte the program wrote.
  const std::string& output() const { return output_; }

  // The terminal's modes now, and as they were before the child started.
  struct termios modes() const;
  const struct termios& initialModes() const { return initialModes_; }
  pid_t pid() const;
  bool exited() const;
  int exitStatus() const;  // -1 unless it exited normally
  int exitSignal() const;  // 0 unless a signal ended it

 private:
  PtySession() = default;
  static std::unique_ptr<PtySession> start(const std::function<void()>& child,
                                           const PtyOptions& options);
  bool pump(int timeoutMs);  // false when nothing more can come
  void reap(bool block);

  int master_ = -1;
  pid_t pid_ = -1;
  bool exited_ = false;
  int status_ = 0;
  std::string output_;
  struct termios initialModes_ = {};
  std::unique_ptr<VirtualTerminal> terminal_;
};

}  // namespace lsttest
