#include "tests/support/pty_session.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstring>

namespace lsttest {
namespace {

int64_t nowMs() {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<int64_t>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

}  // namespace

std::unique_ptr<PtySession> PtySession::start(const std::function<void()>& child, const PtyOptions& options) {
  int release[2];
  if (pipe(release) != 0) return nullptr;
  struct winsize size = {};
  size.ws_row = static_cast<unsigned short>(options.rows);
  size.ws_col = static_cast<unsigned short>(options.columns);
  int master = -1;
  pid_t pid = forkpty(&master, nullptr, nullptr, &size);
  if (pid < 0) return nullptr;
  if (pid == 0) {
    close(release[1]);
    char go;
    while (read(release[0], &go, 1) < 0 && errno == EINTR) {
    }
    close(release[0]);
    unsetenv("LC_ALL");
    unsetenv("LC_CTYPE");
    setenv("LANG", "C.UTF-8", 1);
    setenv("TERM", "xterm-256color", 1);
    setenv("COLORTERM", "truecolor", 1);
    for (const auto& [name, value] : options.environment) {
      if (value.empty()) {
        unsetenv(name.c_str());
      } else {
        setenv(name.c_str(), value.c_str(), 1);
      }
    }
    if (!options.workingDirectory.empty() && chdir(options.workingDirectory.c_str()) != 0) _exit(126);
    child();
    _exit(127);
  }
  close(release[0]);
  std::unique_ptr<PtySession> session(new PtySession());
  session->master_ = master;
  session->pid_ = pid;
  session->terminal_ = std::make_unique<VirtualTerminal>(options.rows, options.columns);
  fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
  session->initialModes_ = session->modes();
  // The child starts only now, so that it finds the terminal as it was made.
  if (write(release[1], "g", 1) != 1) {
  }
  close(release[1]);
  return session;
}

std::unique_ptr<PtySession> PtySession::startCommand(const std::vector<std::string>& argv,
                                                     const PtyOptions& options) {
  return start(
      [&argv]() {
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execv(args[0], args.data());
      },
      options);
}

std::unique_ptr<PtySession> PtySession::startFunction(const std::function<int()>& body,
                                                      const PtyOptions& options) {
  return start([&body]() { _exit(body()); }, options);
}

PtySession::~PtySession() {
  if (pid_ > 0 && !exited_) {
    kill(pid_, SIGKILL);
    waitpid(pid_, &status_, 0);
  }
  if (master_ >= 0) close(master_);
}

void PtySession::sendKeys(std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = write(master_, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR || errno == EAGAIN) {
        pump(10);
        continue;
      }
      return;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
}

void PtySession::sendSignal(int signal) {
  if (!exited_) kill(pid_, signal);
}

void PtySession::resize(int rows, int columns) {
  struct winsize size = {};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(columns);
  terminal_->resize(rows, columns);
  ioctl(master_, TIOCSWINSZ, &size);
}

bool PtySession::pump(int timeoutMs) {
  struct pollfd watched = {master_, POLLIN, 0};
  if (poll(&watched, 1, timeoutMs) <= 0) return true;
  char buffer[65536];
  for (;;) {
    ssize_t n = read(master_, buffer, sizeof buffer);
    if (n > 0) {
      output_.append(buffer, static_cast<size_t>(n));
      terminal_->feed(std::string_view(buffer, static_cast<size_t>(n)));
      continue;
    }
    if (n < 0 && (errno == EAGAIN || errno == EINTR)) return true;
    return false;  // EIO: no one holds the terminal's other side any more
  }
}

void PtySession::reap(bool block) {
  if (exited_) return;
  if (waitpid(pid_, &status_, block ? 0 : WNOHANG) == pid_) exited_ = true;
}

bool PtySession::waitForText(std::string_view utf8, int timeoutMs) {
  int64_t deadline = nowMs() + timeoutMs;
  for (;;) {
    if (terminal_->screenText().find(utf8) != std::string::npos) return true;
    int64_t left = deadline - nowMs();
    if (left <= 0) return false;
    if (!pump(static_cast<int>(left < 20 ? left : 20))) {
      return terminal_->screenText().find(utf8) != std::string::npos;
    }
  }
}

bool PtySession::waitForOutput(std::string_view bytes, size_t from, int timeoutMs) {
  int64_t deadline = nowMs() + timeoutMs;
  for (;;) {
    if (output_.size() > from && output_.find(bytes, from) != std::string::npos) return true;
    int64_t left = deadline - nowMs();
    if (left <= 0) return false;
    if (!pump(static_cast<int>(left < 20 ? left : 20))) {
      return output_.find(bytes, from) != std::string::npos;
    }
  }
}

bool PtySession::waitForExit(int timeoutMs) {
  int64_t deadline = nowMs() + timeoutMs;
  for (;;) {
    reap(false);
    if (exited_) {
      pump(0);  // whatever it wrote last is in the terminal's buffer now
      return true;
    }
    int64_t left = deadline - nowMs();
    if (left <= 0) return false;
    if (!pump(static_cast<int>(left < 20 ? left : 20))) usleep(1000);  // closed, not yet gone
  }
}

void PtySession::waitForQuiet(int quietMs, int timeoutMs) {
  int64_t deadline = nowMs() + timeoutMs;
  while (nowMs() < deadline) {
    size_t before = output_.size();
    if (!pump(quietMs)) return;
    if (output_.size() == before) return;
  }
}

struct termios PtySession::modes() const {
  struct termios modes;
  std::memset(&modes, 0, sizeof modes);
  int slave = open(ptsname(master_), O_RDWR | O_NOCTTY);
  if (slave >= 0) {
    tcgetattr(slave, &modes);
    close(slave);
  }
  return modes;
}

pid_t PtySession::pid() const { return pid_; }
bool PtySession::exited() const { return exited_; }
int PtySession::exitStatus() const { return exited_ && WIFEXITED(status_) ? WEXITSTATUS(status_) : -1; }
int PtySession::exitSignal() const { return exited_ && WIFSIGNALED(status_) ? WTERMSIG(status_) : 0; }

}  // namespace lsttest
