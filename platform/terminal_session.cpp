#include "platform/terminal_session.h"

#include <termios.h>
#include <unistd.h>

#include "platform/display_sides.h"

namespace platform {
namespace terminal_session {
namespace {

struct SessionState {
  bool raw;
  struct termios saved;
};
SessionState state;

}  // namespace

bool enterRawMode() {
  if (!::isatty(0)) return false;
  if (!state.raw) {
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
  if (::tcsetattr(0, TCSADRAIN, &raw) != 0) return false;
  state.raw = true;
  return true;
}

void leaveRawMode() {
  if (!state.raw) return;
  ::tcsetattr(0, TCSADRAIN, &state.saved);
  state.raw = false;
}

void watchSignals() {}
void unwatchSignals() {}
int wakeDescriptor() { return -1; }
void attend() {}

}  // namespace terminal_session
}  // namespace platform
