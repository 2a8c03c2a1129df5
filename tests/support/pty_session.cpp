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
#include <vterm.h>

#include <cstring>

namespace lsttest {
namespace {

int64_t nowMs() {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<int64_t>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

std::string cellsText(const VTermScreenCell* cells, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) {
    uint32_t c = cells[i].chars[0];
    if (c == static_cast<uint32_t>(-1)) continue;  // right half of a wide character
    text += utf8Of(c == 0 ? ' ' : c);
  }
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

}  // namespace

std::string utf8Of(uint32_t c) {
  std::string s;
  if (c < 0x80) {
    s += static_cast<char>(c);
  } else if (c < 0x800) {
    s += static_cast<char>(0xC0 | (c >> 6));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    s += static_cast<char>(0xE0 | (c >> 12));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    s += static_cast<char>(0xF0 | (c >> 18));
    s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  }
  return s;
}

struct PtySession::Emulator {
  VTerm* vt = nullptr;
  VTermScreen* screen = nullptr;
  VTermScreenCallbacks callbacks = {};
  int rows = 0;
  int columns = 0;
  int bells = 0;
  bool cursorVisible = true;
  std::vector<std::string> scrolledOff;
  std::string answers;

  Emulator(int r, int c) : rows(r), columns(c) {
    vt = vterm_new(rows, columns);
    vterm_set_utf8(vt, 1);
    screen = vterm_obtain_screen(vt);
    callbacks.bell = [](void* user) {
      ++static_cast<Emulator*>(user)->bells;
      return 1;
    };
    callbacks.settermprop = [](VTermProp prop, VTermValue* value, void* user) {
      if (prop == VTERM_PROP_CURSORVISIBLE) static_cast<Emulator*>(user)->cursorVisible = value->boolean;
      return 1;
    };
    callbacks.sb_pushline = [](int cols, const VTermScreenCell* cells, void* user) {
      static_cast<Emulator*>(user)->scrolledOff.push_back(cellsText(cells, cols));
      return 1;
    };
    vterm_screen_set_callbacks(screen, &callbacks, this);
    vterm_output_set_callback(
        vt, [](const char* s, size_t len, void* user) { static_cast<Emulator*>(user)->answers.append(s, len); },
        this);
    vterm_screen_reset(screen, 1);
  }
  ~Emulator() { vterm_free(vt); }

  VTermScreenCell at(int row, int column) const {
    VTermScreenCell cell;
    std::memset(&cell, 0, sizeof cell);
    VTermPos pos = {row - 1, column - 1};
    vterm_screen_get_cell(screen, pos, &cell);
    return cell;
  }
};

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
  session->emulator_ = std::make_unique<Emulator>(options.rows, options.columns);
  fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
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
  vterm_set_size(emulator_->vt, rows, columns);
  emulator_->rows = rows;
  emulator_->columns = columns;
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
      vterm_input_write(emulator_->vt, buffer, static_cast<size_t>(n));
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
    if (screenText().find(utf8) != std::string::npos) return true;
    int64_t left = deadline - nowMs();
    if (left <= 0) return false;
    if (!pump(static_cast<int>(left < 20 ? left : 20))) {
      return screenText().find(utf8) != std::string::npos;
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

std::string PtySession::rowText(int row) const {
  std::vector<VTermScreenCell> cells;
  for (int c = 1; c <= emulator_->columns; ++c) cells.push_back(emulator_->at(row, c));
  return cellsText(cells.data(), static_cast<int>(cells.size()));
}

std::string PtySession::screenText() const {
  std::string text;
  for (int r = 1; r <= emulator_->rows; ++r) text += rowText(r) + "\n";
  return text;
}

ScreenCell PtySession::cell(int row, int column) const {
  VTermScreenCell c = emulator_->at(row, column);
  ScreenCell out;
  out.character = c.chars[0];
  out.blink = c.attrs.blink;
  out.bold = c.attrs.bold;
  out.fgDefault = VTERM_COLOR_IS_DEFAULT_FG(&c.fg);
  out.bgDefault = VTERM_COLOR_IS_DEFAULT_BG(&c.bg);
  out.fgRgb = VTERM_COLOR_IS_RGB(&c.fg);
  out.bgRgb = VTERM_COLOR_IS_RGB(&c.bg);
  out.fg = out.fgRgb ? (uint32_t{c.fg.rgb.red} << 16 | uint32_t{c.fg.rgb.green} << 8 | c.fg.rgb.blue)
                     : c.fg.indexed.idx;
  out.bg = out.bgRgb ? (uint32_t{c.bg.rgb.red} << 16 | uint32_t{c.bg.rgb.green} << 8 | c.bg.rgb.blue)
                     : c.bg.indexed.idx;
  return out;
}

int PtySession::cursorRow() const {
  VTermPos pos;
  vterm_state_get_cursorpos(vterm_obtain_state(emulator_->vt), &pos);
  return pos.row + 1;
}

int PtySession::cursorColumn() const {
  VTermPos pos;
  vterm_state_get_cursorpos(vterm_obtain_state(emulator_->vt), &pos);
  return pos.col + 1;
}

bool PtySession::cursorVisible() const { return emulator_->cursorVisible; }
int PtySession::bells() const { return emulator_->bells; }
const std::vector<std::string>& PtySession::scrolledOff() const { return emulator_->scrolledOff; }
const std::string& PtySession::answers() const { return emulator_->answers; }
const std::string& PtySession::output() const { return output_; }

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
