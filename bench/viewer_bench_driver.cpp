// Drives a full-screen program under a pseudo-terminal for the viewer
// benchmark: keys go in, the output is fed to a terminal emulator (libvterm),
// and the steps wait for screen contents, so times are measured to the
// moment a screen is complete, not to the first byte.
//
//   viewer_bench_driver [--repeat N] [--timeout-ms T] STEP... -- PROGRAM [ARG...]
//
// Steps, run in order after PROGRAM has started (a fresh process per repeat):
//   wait=ROW:TEXT    until screen row ROW (1-25; 0: any row) contains TEXT
//   settle=MS        until no output has come for MS milliseconds
//   send=KEY         enter esc up down pgup pgdn home end f1, or text:CHARS
//   start=NAME       begin measurement NAME: note the time and the byte count
//   stop=NAME        end it; "launch" is begun when PROGRAM is started
//
// For every measurement one line: NAME median-ms min-ms median-bytes.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vterm.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRows = 25;
constexpr int kColumns = 80;

struct Step {
  std::string kind;
  std::string argument;
};

struct Options {
  int repeat = 5;
  int timeoutMs = 20000;
  std::vector<Step> steps;
  std::vector<std::string> command;
};

struct Sample {
  double ms;
  long bytes;
};

[[noreturn]] void fail(const std::string& why) {
  std::fprintf(stderr, "viewer_bench_driver: %s\n", why.c_str());
  std::exit(2);
}

std::string keyBytes(const std::string& key) {
  static const std::map<std::string, std::string> named = {
      {"enter", "\r"},       {"esc", "\x1b"},       {"up", "\x1b[A"},   {"down", "\x1b[B"},
      {"pgup", "\x1b[5~"},   {"pgdn", "\x1b[6~"},   {"home", "\x1b[H"}, {"end", "\x1b[F"},
      {"f1", "\x1bOP"},
  };
  if (key.rfind("text:", 0) == 0) return key.substr(5);
  auto found = named.find(key);
  if (found == named.end()) fail("unknown key " + key);
  return found->second;
}

// One program under a pseudo-terminal, its output shown by libvterm.
class Session {
 public:
  explicit Session(const std::vector<std::string>& command) {
    terminal_ = vterm_new(kRows, kColumns);
    vterm_set_utf8(terminal_, 1);
    screen_ = vterm_obtain_screen(terminal_);
    vterm_screen_reset(screen_, 1);
    // Answers the terminal gives (to queries) go back to the program.
    vterm_output_set_callback(
        terminal_, [](const char* s, size_t len, void* self) {
          ssize_t ignored = write(static_cast<Session*>(self)->master_, s, len);
          (void)ignored;
        },
        this);

    winsize size{};
    size.ws_row = kRows;
    size.ws_col = kColumns;
    started_ = Clock::now();
    pid_ = forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ < 0) fail("forkpty failed");
    if (pid_ == 0) {
      std::vector<char*> argv;
      for (const std::string& part : command) argv.push_back(const_cast<char*>(part.c_str()));
      argv.push_back(nullptr);
      execvp(argv[0], argv.data());
      _exit(127);
    }
    fcntl(master_, F_SETFL, O_NONBLOCK);
  }

  ~Session() {
    kill(pid_, SIGKILL);
    int status;
    waitpid(pid_, &status, 0);
    close(master_);
    vterm_free(terminal_);
  }

  Clock::time_point started() const { return started_; }
  long bytes() const { return bytes_; }

  void send(const std::string& bytes) {
    if (write(master_, bytes.data(), bytes.size()) != ssize_t(bytes.size())) fail("write to the terminal failed");
  }

  std::string row(int r) const {
    char buffer[kColumns * 4 + 1];
    VTermRect rect{r - 1, r, 0, kColumns};
    size_t n = vterm_screen_get_text(screen_, buffer, sizeof buffer - 1, rect);
    return std::string(buffer, n);
  }

  bool shows(int r, const std::string& text) const {
    if (r > 0) return row(r).find(text) != std::string::npos;
    for (int i = 1; i <= kRows; ++i)
      if (row(i).find(text) != std::string::npos) return true;
    return false;
  }

  // Reads what has come, waiting at most `waitMs`; false when nothing came.
  bool pump(int waitMs) {
    pollfd fd{master_, POLLIN, 0};
    if (poll(&fd, 1, waitMs) <= 0) return false;
    char buffer[65536];
    ssize_t n = read(master_, buffer, sizeof buffer);
    if (n <= 0) {
      ended_ = true;
      return false;
    }
    bytes_ += n;
    vterm_input_write(terminal_, buffer, size_t(n));
    return true;
  }

  bool ended() const { return ended_; }

  std::string dump() const {
    std::string all;
    for (int i = 1; i <= kRows; ++i) all += row(i) + "\n";
    return all;
  }

 private:
  VTerm* terminal_ = nullptr;
  VTermScreen* screen_ = nullptr;
  int master_ = -1;
  pid_t pid_ = -1;
  long bytes_ = 0;
  bool ended_ = false;
  Clock::time_point started_;
};

double msSince(Clock::time_point from) {
  return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
}

std::map<std::string, Sample> runOnce(const Options& options) {
  std::map<std::string, Sample> results;
  std::map<std::string, std::pair<Clock::time_point, long>> open;
  Session session(options.command);
  open["launch"] = {session.started(), 0};
  auto deadline = Clock::now() + std::chrono::milliseconds(options.timeoutMs);
  auto timeLeft = [&] {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return int(std::max<long>(left, 0));
  };

  for (const Step& step : options.steps) {
    if (step.kind == "wait") {
      size_t colon = step.argument.find(':');
      if (colon == std::string::npos) fail("wait needs ROW:TEXT");
      int r = std::atoi(step.argument.substr(0, colon).c_str());
      std::string text = step.argument.substr(colon + 1);
      while (!session.shows(r, text)) {
        if (timeLeft() == 0 || session.ended())
          fail("gave up waiting for \"" + text + "\" on row " + std::to_string(r) + "; the screen:\n" + session.dump());
        session.pump(std::min(timeLeft(), 50));
      }
    } else if (step.kind == "settle") {
      int quietMs = std::atoi(step.argument.c_str());
      while (session.pump(quietMs)) {
        if (timeLeft() == 0) fail("the output did not settle");
      }
    } else if (step.kind == "send") {
      session.send(keyBytes(step.argument));
    } else if (step.kind == "start") {
      open[step.argument] = {Clock::now(), session.bytes()};
    } else if (step.kind == "stop") {
      auto found = open.find(step.argument);
      if (found == open.end()) fail("stop without start: " + step.argument);
      results[step.argument] = Sample{msSince(found->second.first), session.bytes() - found->second.second};
    } else {
      fail("unknown step " + step.kind);
    }
  }
  return results;
}

Options parse(int argc, char** argv) {
  Options options;
  int i = 1;
  for (; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--") {
      ++i;
      break;
    }
    if (arg == "--repeat" && i + 1 < argc) {
      options.repeat = std::max(1, std::atoi(argv[++i]));
    } else if (arg == "--timeout-ms" && i + 1 < argc) {
      options.timeoutMs = std::atoi(argv[++i]);
    } else {
      size_t equals = arg.find('=');
      if (equals == std::string::npos) fail("bad step " + arg);
      options.steps.push_back(Step{arg.substr(0, equals), arg.substr(equals + 1)});
    }
  }
  for (; i < argc; ++i) options.command.push_back(argv[i]);
  if (options.command.empty()) fail("no program given after --");
  return options;
}

}  // namespace

int main(int argc, char** argv) {
  Options options = parse(argc, argv);
  signal(SIGPIPE, SIG_IGN);
  std::map<std::string, std::vector<Sample>> all;
  for (int run = 0; run < options.repeat; ++run)
    for (const auto& [name, sample] : runOnce(options)) all[name].push_back(sample);

  for (auto& [name, samples] : all) {
    std::vector<double> times;
    std::vector<long> bytes;
    for (const Sample& s : samples) {
      times.push_back(s.ms);
      bytes.push_back(s.bytes);
    }
    std::sort(times.begin(), times.end());
    std::sort(bytes.begin(), bytes.end());
    std::printf("%s %.3f %.3f %ld\n", name.c_str(), times[times.size() / 2], times.front(), bytes[bytes.size() / 2]);
  }
  return 0;
}
