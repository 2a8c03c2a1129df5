// Chooses the side that shows the console's screen and passes calls on.
#include <errno.h>
#include <signal.h>
#include <unistd.h>

#include "platform/display.h"
#include "platform/terminal/display_sides.h"
#include "platform/test_seams.h"

namespace platform {

void writeToStandardOutput(const uint8_t* bytes, int64_t count) {
  while (count > 0) {
    ssize_t written = ::write(1, bytes, static_cast<size_t>(count));
    if (written < 0) {
      if (errno == EINTR || errno == EAGAIN) continue;
      return;  // nowhere left to show anything
    }
    bytes += written;
    count -= written;
  }
}

namespace display {
namespace {

struct DisplayState {
  Side side;
  bool open;
};
DisplayState state = {Side::Silent, false};

}  // namespace

void open() {
  display_terminal::forgetHeldImage();
  // A reader that went away (a pipe closed early) must not end the program
  // by SIGPIPE before it has put the terminal's modes back: the write just
  // fails.
  ::signal(SIGPIPE, SIG_IGN);
  if (::isatty(1)) {
    state = {Side::Terminal, true};
    display_terminal::open(writeToStandardOutput, true);
  } else {
    state = {Side::Plain, true};
    display_plain::open(writeToStandardOutput);
  }
}

void openAs(Side chosen, OutputSink sink) {
  display_terminal::forgetHeldImage();
  state = {chosen, true};
  bool toStandardOutput = sink == nullptr;
  if (toStandardOutput) sink = writeToStandardOutput;
  if (chosen == Side::Plain) display_plain::open(sink);
  if (chosen == Side::Terminal) display_terminal::open(sink, toStandardOutput && ::isatty(1));
}

Side side() { return state.side; }

void update(const ScreenImage& image, bool now) {
  if (state.open && state.side == Side::Terminal) display_terminal::update(image, now);
}

void bell() {
  if (state.open && state.side == Side::Terminal) display_terminal::bell();
}

void close(const ScreenImage& image) {
  if (!state.open) return;
  state.open = false;
  if (state.side == Side::Plain) display_plain::close(image);
  if (state.side == Side::Terminal) display_terminal::close(image);
}

}  // namespace display
}  // namespace platform
