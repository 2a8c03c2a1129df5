// The demo program (the runtime's console on the terminal side) under a
// pseudo-terminal: keys, modes restored at every end, stop and resume,
// resizes, small terminals, and the two sides decided separately.
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>

#include "tests/support/pty_session.h"
#include "tests/support/temp_dir.h"

namespace {

using lsttest::PtyOptions;
using lsttest::PtySession;

const std::string kDemo = LST_BIN_DIR "/terminal_demo";

std::unique_ptr<PtySession> startDemo(const PtyOptions& options = {}, std::vector<std::string> args = {}) {
  std::vector<std::string> argv = {kDemo};
  argv.insert(argv.end(), args.begin(), args.end());
  auto session = PtySession::startCommand(argv, options);
  EXPECT_TRUE(session != nullptr);
  return session;
}

void expectSameModes(const struct termios& a, const struct termios& b) {
  EXPECT_EQ(a.c_iflag, b.c_iflag);
  EXPECT_EQ(a.c_oflag, b.c_oflag);
  EXPECT_EQ(a.c_lflag, b.c_lflag);
  EXPECT_EQ(a.c_cflag, b.c_cflag);
  EXPECT_EQ(0, std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc));
}

// The last colour change in the output puts the terminal's own colours back.
void expectColoursResetLast(const std::string& out) {
  size_t last = std::string::npos;
  for (size_t at = out.find("\x1b["); at != std::string::npos; at = out.find("\x1b[", at + 1)) {
    size_t end = out.find_first_not_of("0123456789;", at + 2);
    if (end != std::string::npos && out[end] == 'm') last = at;
  }
  ASSERT_NE(last, std::string::npos);
  EXPECT_EQ(out.compare(last, 4, "\x1b[0m"), 0);
}

TEST(UnderTerminal, DrawsOnTheMainScreenAndDecodesKeys) {
  auto demo = startDemo();
  ASSERT_TRUE(demo->waitForText("Press keys; Esc ends."));
  lsttest::ScreenCell corner = demo->cell(1, 1);
  EXPECT_EQ(corner.character, 0x2554u);
  EXPECT_EQ(corner.fg, 0xFFFF55u);
  EXPECT_EQ(corner.bg, 0x0000AAu);
  EXPECT_EQ(demo->cell(5, 3 + 6 * 4).fg, 0xAA5500u);  // brown
  EXPECT_TRUE(demo->cell(7, 3).blink);
  EXPECT_EQ(demo->rowText(9).substr(0, 4), "\xe2\x95\x91 ");
  struct {
    const char* bytes;
    const char* shows;
  } keys[] = {
      {"\x1b[A", "Key 4800  Keys 1"},  {"\x1bOP", "Key 3B00  Keys 2"},   {"\x1b[1;5B", "Key 5000  Keys 3"},
      {"\r", "Key 000D  Keys 4"},      {"\x7f", "Key 0008  Keys 5"},     {"\xc3\xa9", "Key 0082  Keys 6"},
      {"\x1b[24~", "Key 8600  Keys 7"}, {"\x1b[[E", "Key 3F00  Keys 8"}, {"\x1b[6~", "Key 5100  Keys 9"},
  };
  for (const auto& key : keys) {
    demo->sendKeys(key.bytes);
    EXPECT_TRUE(demo->waitForText(key.shows)) << key.shows << "\n" << demo->terminal().screenText();
  }
  // A split sequence arriving in two parts is one key.
  demo->sendKeys("\x1b[");
  usleep(30 * 1000);
  demo->sendKeys("D");
  EXPECT_TRUE(demo->waitForText("Key 4B00  Keys 10"));
  demo->sendKeys("\x1b");  // a lone Esc: the demo's end
  ASSERT_TRUE(demo->waitForExit());
  EXPECT_EQ(demo->exitStatus(), 0);
  const std::string& out = demo->output();
  EXPECT_EQ(out.find("\x1b[?1049h"), std::string::npos);
  EXPECT_EQ(out.find("\x1b[?47h"), std::string::npos);
  EXPECT_EQ(demo->terminal().answers(), "") << "the program asked the terminal something";
  EXPECT_EQ(out.compare(0, 4, "\x1b[0m"), 0);
}

TEST(UnderTerminal, LastScreenStaysAndTheCursorGoesBelowIt) {
  PtyOptions options;
  options.rows = 30;
  auto demo = startDemo(options);
  ASSERT_TRUE(demo->waitForText("Press keys"));
  demo->sendKeys("h\x1b");
  ASSERT_TRUE(demo->waitForExit());
  EXPECT_EQ(demo->rowText(3).find("Terminal demo"), 31u);  // after a 3-byte frame glyph
  EXPECT_EQ(demo->rowText(25), "Press keys; Esc ends.");
  EXPECT_EQ(demo->terminal().cursorRow(), 26);
  EXPECT_EQ(demo->terminal().cursorColumn(), 1);
  EXPECT_TRUE(demo->terminal().cursorVisible());
  expectColoursResetLast(demo->output());
  expectSameModes(demo->modes(), demo->initialModes());
}

TEST(UnderTerminal, ClearedScreenLeavesNothing) {
  auto demo = startDemo();
  ASSERT_TRUE(demo->waitForText("Press keys"));
  demo->sendKeys("c");
  ASSERT_TRUE(demo->waitForExit());
  EXPECT_EQ(demo->terminal().screenText(), std::string(25, '\n'));
  EXPECT_EQ(demo->terminal().cursorRow(), 1);
}

TEST(UnderTerminal, BellRingsTheTerminal) {
  auto demo = startDemo();
  ASSERT_TRUE(demo->waitForText("Press keys"));
  demo->sendKeys("b");
  ASSERT_TRUE(demo->waitForText("Keys 1"));
  demo->waitForQuiet();
  EXPECT_EQ(demo->terminal().bells(), 1);
  demo->sendKeys("\x1b");
  ASSERT_TRUE(demo->waitForExit());
}

struct ProgramEnd {
  const char* what;
  const char* keys;  // sent through the terminal, or
  int signal;        // sent with kill()
  int status;        // the exit status, or
  int bySignal;      // the signal that ended it
};

// The demo with core dumps off, for the ends by a fatal signal.
int demoWithoutCore() {
  struct rlimit none = {0, 0};
  setrlimit(RLIMIT_CORE, &none);
  execl(kDemo.c_str(), kDemo.c_str(), static_cast<char*>(nullptr));
  return 102;
}

TEST(UnderTerminal, ModesAndScreenAreRestoredAtEveryEnd) {
  const ProgramEnd ends[] = {
    {"Esc", "\x1b", 0, 0, 0},
    {"failure", "f", 0, 1, 0},
    {"Ctrl-C", "\x03", 0, -1, SIGINT},
    {"Ctrl-\\", "\x1c", 0, -1, SIGQUIT},
    {"SIGTERM", "", SIGTERM, -1, SIGTERM},
    {"SIGINT", "", SIGINT, -1, SIGINT},
    {"SIGHUP", "", SIGHUP, -1, SIGHUP},
#if !defined(__SANITIZE_ADDRESS__)  // the sanitizer keeps the fatal signals to itself
    {"SIGSEGV", "", SIGSEGV, -1, SIGSEGV},
    {"SIGABRT", "", SIGABRT, -1, SIGABRT},
#endif
  };
  for (const ProgramEnd& end : ends) {
    SCOPED_TRACE(end.what);
    auto demo = PtySession::startFunction(demoWithoutCore);
    ASSERT_TRUE(demo->waitForText("Press keys"));
    demo->sendKeys("h");  // cursor hidden, to see it come back
    ASSERT_TRUE(demo->waitForText("Keys 1"));
    EXPECT_EQ(demo->modes().c_lflag & ICANON, 0u) << "raw mode while running";
    EXPECT_NE(demo->modes().c_lflag & ISIG, 0u) << "Ctrl-C stays a signal";
    if (*end.keys) demo->sendKeys(end.keys);
    if (end.signal) demo->sendSignal(end.signal);
    ASSERT_TRUE(demo->waitForExit());
    EXPECT_EQ(demo->exitStatus(), end.status);
    EXPECT_EQ(demo->exitSignal(), end.bySignal);
    expectSameModes(demo->modes(), demo->initialModes());
    EXPECT_TRUE(demo->terminal().cursorVisible());
    expectColoursResetLast(demo->output());
    // The screen stays, moved up one row for the line below it.
    EXPECT_EQ(demo->rowText(23).substr(0, 3), "\xe2\x95\x9a");
  }
}

TEST(UnderTerminal, ResizeRedrawsAndSmallTerminalGetsANoticeThatHoldsTheKeys) {
  auto demo = startDemo();
  ASSERT_TRUE(demo->waitForText("Press keys"));
  size_t mark = demo->output().size();
  demo->resize(30, 100);
  ASSERT_TRUE(demo->waitForOutput("\x1b[2J", mark));
  ASSERT_TRUE(demo->waitForText("Press keys"));
  demo->resize(25, 80);
  ASSERT_TRUE(demo->waitForText("Press keys"));
  demo->waitForQuiet();
  const std::string before = demo->terminal().screenText();
  demo->resize(20, 60);
  ASSERT_TRUE(demo->waitForText("Please make this terminal at least 80 x 25."));
  // Keys typed while the notice covers the screen are read and dropped:
  // Esc would end the program, the others would show their codes.
  demo->sendKeys("\x1b[B");
  demo->sendKeys("x\r\x1b");
  demo->waitForQuiet();
  EXPECT_FALSE(demo->exited());
  demo->resize(25, 80);
  ASSERT_TRUE(demo->waitForText("Press keys"));
  demo->waitForQuiet();
  EXPECT_EQ(demo->terminal().screenText(), before);
  demo->sendKeys("\x1b[B");
  ASSERT_TRUE(demo->waitForText("Key 5000  Keys 1"));
  EXPECT_EQ(demo->rowText(1).substr(0, 3), "\xe2\x95\x94");
  demo->sendKeys("\x1b");
  ASSERT_TRUE(demo->waitForExit());
  EXPECT_EQ(demo->exitStatus(), 0);
}

TEST(UnderTerminal, SmallTerminalAtTheEndStillGetsTheLastWords) {
  PtyOptions options;
  options.rows = 20;
  options.columns = 70;
  // Keys do nothing while the notice shows, so the program ends on its own.
  auto demo = startDemo(options, {"end"});
  ASSERT_TRUE(demo->waitForExit());
  EXPECT_EQ(demo->exitStatus(), 0);
  EXPECT_NE(demo->output().find("Please make this terminal at least 80 x 25."), std::string::npos);
  EXPECT_NE(demo->terminal().screenText().find("Press keys; Esc ends."), std::string::npos);
  expectSameModes(demo->modes(), demo->initialModes());
}

TEST(UnderTerminal, NonUtf8LocaleSendsOnlyAscii) {
  PtyOptions options;
  options.environment = {{"LANG", "C"}};
  auto demo = startDemo(options);
  ASSERT_TRUE(demo->waitForText("Press keys"));
  EXPECT_EQ(demo->rowText(1), "+" + std::string(78, '-') + "+");
  EXPECT_EQ(demo->rowText(5).substr(0, 6), "| ####");
  demo->sendKeys("\x1b");
  ASSERT_TRUE(demo->waitForExit());
  for (char c : demo->output()) ASSERT_LT(static_cast<uint8_t>(c), 0x80);
}

TEST(UnderTerminal, SixteenColoursWithoutTrueColour) {
  PtyOptions options;
  options.environment = {{"COLORTERM", ""}};
  auto demo = startDemo(options);
  ASSERT_TRUE(demo->waitForText("Press keys"));
  EXPECT_FALSE(demo->cell(1, 1).fgRgb);
  EXPECT_EQ(demo->cell(1, 1).fg, 11u);  // yellow is bright ANSI yellow
  EXPECT_EQ(demo->cell(1, 1).bg, 4u);   // VGA blue is ANSI 4
  EXPECT_EQ(demo->cell(5, 3 + 6 * 4).fg, 3u);  // brown is ANSI 3
  demo->sendKeys("\x1b");
  ASSERT_TRUE(demo->waitForExit());
}

// Ctrl-Z under a tiny job-control shell: the session's first process puts
// the demo in a process group of its own, in the foreground, and waits.
int miniShell() {
  int go[2];
  if (pipe(go) != 0) return 100;
  pid_t child = fork();
  if (child == 0) {
    char byte;
    close(go[1]);
    if (read(go[0], &byte, 1) != 1) _exit(101);
    execl(kDemo.c_str(), kDemo.c_str(), static_cast<char*>(nullptr));
    _exit(102);
  }
  signal(SIGTTOU, SIG_IGN);
  setpgid(child, child);
  tcsetpgrp(0, child);
  if (write(go[1], "g", 1) != 1) return 103;
  int status;
  for (;;) {
    if (waitpid(child, &status, WUNTRACED) != child) return 104;
    if (!WIFSTOPPED(status)) break;
    tcsetpgrp(0, getpgrp());
    const char stopped[] = "STOPPED\r\n";
    if (write(1, stopped, sizeof stopped - 1) < 0) return 105;
    char line[16];
    if (read(0, line, sizeof line) <= 0) return 106;  // a whole line: cooked mode again
    tcsetpgrp(0, child);
    kill(-child, SIGCONT);
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 107;
}

TEST(UnderTerminal, CtrlZRestoresStopsAndResumesWithARedraw) {
  auto shell = PtySession::startFunction(miniShell);
  ASSERT_TRUE(shell != nullptr);
  ASSERT_TRUE(shell->waitForText("Press keys"));
  shell->sendKeys("h");
  ASSERT_TRUE(shell->waitForText("Keys 1"));
  shell->sendKeys("\x1a");
  ASSERT_TRUE(shell->waitForText("STOPPED"));
  expectSameModes(shell->modes(), shell->initialModes());
  EXPECT_TRUE(shell->terminal().cursorVisible());
  size_t mark = shell->output().size();
  shell->sendKeys("fg\n");
  ASSERT_TRUE(shell->waitForOutput("\x1b[2J", mark));
  ASSERT_TRUE(shell->waitForText("Press keys"));
  EXPECT_EQ(shell->terminal().screenText().find("STOPPED"), std::string::npos);
  EXPECT_EQ(shell->modes().c_lflag & ICANON, 0u) << "raw mode again";
  shell->sendKeys("\x1b[A");
  ASSERT_TRUE(shell->waitForText("Key 4800  Keys 2"));
  shell->sendKeys("\x1b");
  ASSERT_TRUE(shell->waitForExit());
  EXPECT_EQ(shell->exitStatus(), 0);
  expectSameModes(shell->modes(), shell->initialModes());
}

TEST(UnderTerminal, LongWorkFlushesAtABoundedRate) {
  auto start = std::chrono::steady_clock::now();
  auto demo = startDemo({}, {"scan", "100000"});
  ASSERT_TRUE(demo->waitForText("Scan done", 60000));
  auto elapsedMs =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
  EXPECT_EQ(demo->rowText(16).substr(0, 15), "\xe2\x95\x91 Line 100000");
  // Each flush of three changed rows is well under 200 bytes; one flush per
  // line would be some five megabytes.
  size_t bound = static_cast<size_t>(elapsedMs / 25 + 10) * 200 + 20000;
  EXPECT_LT(demo->output().size(), bound) << elapsedMs << " ms";
  demo->sendKeys("\x1b");
  ASSERT_TRUE(demo->waitForExit());
}

// The display follows standard output and the keys follow standard input.
TEST(SidesDecidedSeparately, KeysFromTheTerminalTextToAFile) {
  lsttest::TempDir dir;
  std::string file = dir.path() + "/screen.txt";
  auto session = PtySession::startFunction([&file]() {
    int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(fd, 1);
    close(fd);
    execl(kDemo.c_str(), kDemo.c_str(), static_cast<char*>(nullptr));
    return 102;
  });
  ASSERT_TRUE(session != nullptr);
  // Nothing to see while it runs; the keys still arrive.
  usleep(200 * 1000);
  session->sendKeys("\x1b[A\x1b");
  ASSERT_TRUE(session->waitForExit());
  EXPECT_EQ(session->exitStatus(), 0);
  expectSameModes(session->modes(), session->initialModes());
  std::string text = dir.read("screen.txt");
  EXPECT_EQ(text.find('\x1b'), std::string::npos);
  EXPECT_NE(text.find("\xe2\x95\x91 Key 001B  Keys 2"), std::string::npos) << text;
  EXPECT_NE(text.find("Press keys; Esc ends.\n"), std::string::npos) << text;
}

TEST(SidesDecidedSeparately, OutputToAPipeNobodyReadsStillRestoresTheKeys) {
  auto session = PtySession::startFunction([]() {
    int gone[2];
    if (pipe(gone) != 0) return 101;
    close(gone[0]);
    dup2(gone[1], 1);
    close(gone[1]);
    execl(kDemo.c_str(), kDemo.c_str(), static_cast<char*>(nullptr));
    return 102;
  });
  ASSERT_TRUE(session != nullptr);
  usleep(200 * 1000);
  session->sendKeys("\x1b");
  ASSERT_TRUE(session->waitForExit());
  EXPECT_EQ(session->exitSignal(), 0);
  EXPECT_EQ(session->exitStatus(), 0);
  expectSameModes(session->modes(), session->initialModes());
}

TEST(SidesDecidedSeparately, ScreenOnTheTerminalKeysFromAClosedInput) {
  auto session = PtySession::startFunction([]() {
    int fd = open("/dev/null", O_RDONLY);
    dup2(fd, 0);
    close(fd);
    execl(kDemo.c_str(), kDemo.c_str(), static_cast<char*>(nullptr));
    return 102;
  });
  ASSERT_TRUE(session != nullptr);
  ASSERT_TRUE(session->waitForExit());
  EXPECT_EQ(session->exitStatus(), 4);  // the key wait saw the end of input
  EXPECT_EQ(session->rowText(24), "Press keys; Esc ends.");  // and the line below it
}

TEST(SidesDecidedSeparately, PipesBothWays) {
  int in[2], out[2];
  ASSERT_EQ(pipe(in), 0);
  ASSERT_EQ(pipe(out), 0);
  pid_t pid = fork();
  if (pid == 0) {
    dup2(in[0], 0);
    dup2(out[1], 1);
    close(in[1]);
    close(out[0]);
    execl(kDemo.c_str(), kDemo.c_str(), static_cast<char*>(nullptr));
    _exit(102);
  }
  close(in[0]);
  close(out[1]);
  const char keys[] = "\x1b[5~x\r\n";
  ASSERT_EQ(write(in[1], keys, sizeof keys - 1), static_cast<ssize_t>(sizeof keys - 1));
  close(in[1]);
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
  close(out[0]);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  EXPECT_EQ(WEXITSTATUS(status), 4);
  EXPECT_NE(text.find("\xe2\x95\x91 Key 000D  Keys 3"), std::string::npos) << text;
  EXPECT_EQ(text.find('\x1b'), std::string::npos);
  EXPECT_EQ(text.substr(0, 3), "\xe2\x95\x94");
  EXPECT_EQ(text.substr(text.size() - 22), "Press keys; Esc ends.\n");
}

}  // namespace
