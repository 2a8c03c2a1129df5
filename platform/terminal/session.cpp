// Terminal modes and the signals around them. Ctrl-Z restores the terminal
// and stops; on resuming, raw mode comes back and the screen is drawn anew.
// A resize asks for a redraw. An end by signal (the process layer's handler
// calls restoreForSignal) leaves the terminal as a normal end would.
//
// Handlers only restore with async-signal-safe calls and raise flags; the
// redraw itself happens at the next update or key poll, woken through a
// self-pipe when the program sits in a key wait.
#include "platform/hosted.h"
#include "platform/terminal/session.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <string.h>
#include <termios.h>
#include <unistd.h>

#include "platform/os_process.h"

namespace platform {
namespace terminal_session {
namespace {

constexpr int kRestoreBytes = 64;

struct SessionState {
  struct termios saved;    // the modes found at start
  struct termios rawModes;
  volatile sig_atomic_t rawActive;
  volatile sig_atomic_t displayActive;
  volatile sig_atomic_t redrawWanted;
  bool keysHeld;  // the size notice is shown instead of the screen
  bool watching;
  int wakePipe[2];
  // Two copies, so that a signal never reads one that is being written.
  uint8_t restore[2][kRestoreBytes];
  volatile sig_atomic_t restoreLength[2];
  volatile sig_atomic_t restoreIndex;
  DisplayAttention attention;
};
SessionState state = {};

void writeAll(int fd, const uint8_t* bytes, int count) {
  while (count > 0) {
    ssize_t written = ::write(fd, bytes, static_cast<size_t>(count));
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    bytes += written;
    count -= static_cast<int>(written);
  }
}

// Async-signal-safe: termios and a prepared byte string only.
void restoreForSignal() {
  int savedErrno = errno;
  if (state.rawActive) ::tcsetattr(0, TCSANOW, &state.saved);
  if (state.displayActive) {
    int index = state.restoreIndex;
    writeAll(1, state.restore[index], state.restoreLength[index]);
  }
  errno = savedErrno;
}

void wake() {
  state.redrawWanted = 1;
  if (state.wakePipe[1] >= 0) {
    char byte = 1;
    ssize_t ignored = ::write(state.wakePipe[1], &byte, 1);  // full pipe: already awake
    (void)ignored;
  }
}

void onResume(int) {
  int savedErrno = errno;
  if (state.rawActive) ::tcsetattr(0, TCSANOW, &state.rawModes);
  wake();
  errno = savedErrno;
}

void onResize(int) {
  int savedErrno = errno;
  wake();
  errno = savedErrno;
}

void onStop(int);

void handle(int signalNumber, void (*handler)(int)) {
  struct sigaction action;
  memset(&action, 0, sizeof action);
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  ::sigaction(signalNumber, &action, nullptr);
}

// Ctrl-Z: put the terminal right, stop by the default action, and carry on
// here when resumed.
void onStop(int) {
  int savedErrno = errno;
  restoreForSignal();
  handle(SIGTSTP, SIG_DFL);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  ::sigprocmask(SIG_UNBLOCK, &stop, nullptr);
  ::raise(SIGTSTP);
  // Resumed (SIGCONT has re-entered raw mode and asked for a redraw).
  handle(SIGTSTP, onStop);
  errno = savedErrno;
}

void startWatching() {
  if (state.watching) return;
  state.watching = true;
  if (::pipe(state.wakePipe) != 0) {
    state.wakePipe[0] = state.wakePipe[1] = -1;
  } else {
    for (int fd : state.wakePipe) {
      ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
      ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
  }
  process::setSignalCleanup(restoreForSignal);
  handle(SIGTSTP, onStop);
  handle(SIGCONT, onResume);
  handle(SIGWINCH, onResize);
}

// Once neither side faces the terminal, the signals get their defaults back.
void stopWatchingWhenUnused() {
  if (!state.watching || state.rawActive || state.displayActive) return;
  handle(SIGTSTP, SIG_DFL);
  handle(SIGCONT, SIG_DFL);
  handle(SIGWINCH, SIG_DFL);
  process::setSignalCleanup(nullptr);
  for (int& fd : state.wakePipe) {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
  state.watching = false;
  state.redrawWanted = 0;
}

}  // namespace

bool enterRawMode() {
  if (!::isatty(0)) return false;
  if (!state.rawActive) {
    if (::tcgetattr(0, &state.saved) != 0) return false;
  }
  struct termios raw = state.saved;
  // No line editing, no echo, no flow control, no CR/LF translation;
  // ISIG stays so that Ctrl-C and Ctrl-Z remain signals.
  raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ECHONL | IEXTEN);
  raw.c_lflag |= ISIG;
  raw.c_iflag &= ~static_cast<tcflag_t>(IXON | ICRNL | INLCR | IGNCR | ISTRIP | BRKINT);
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  state.rawModes = raw;
  startWatching();
  if (::tcsetattr(0, TCSADRAIN, &raw) != 0) {
    stopWatchingWhenUnused();
    return false;
  }
  state.rawActive = 1;
  return true;
}

void leaveRawMode() {
  if (!state.rawActive) return;
  state.rawActive = 0;
  ::tcsetattr(0, TCSADRAIN, &state.saved);
  stopWatchingWhenUnused();
}

void displayStarted() {
  state.restoreLength[0] = 0;
  state.restoreLength[1] = 0;
  startWatching();
  state.displayActive = 1;
}

void displayEnded() {
  state.displayActive = 0;
  state.keysHeld = false;
  stopWatchingWhenUnused();
}

void setRestoreSequence(const uint8_t* bytes, int count) {
  int index = 1 - state.restoreIndex;
  if (count > kRestoreBytes) count = kRestoreBytes;
  memcpy(state.restore[index], bytes, static_cast<size_t>(count));
  state.restoreLength[index] = count;
  state.restoreIndex = index;
}

int wakeDescriptor() { return state.watching ? state.wakePipe[0] : -1; }

void holdKeys(bool held) { state.keysHeld = held; }

bool keysHeld() { return state.keysHeld; }

bool takeRedrawRequest() {
  if (!state.watching || !state.redrawWanted) return false;
  state.redrawWanted = 0;
  char drained[64];
  while (::read(state.wakePipe[0], drained, sizeof drained) > 0) {
  }
  return true;
}

void setDisplayAttention(DisplayAttention attention) { state.attention = attention; }

void attend() {
  bool redrawWanted = takeRedrawRequest();
  if (state.attention != nullptr) state.attention(redrawWanted);
}

}  // namespace terminal_session
}  // namespace platform
