// Standard output is a terminal: the 80 x 25 screen is drawn from the
// terminal's top-left corner on its main screen. Updates are sent at key
// waits at once and otherwise at most every kMinimumGapMs, each as one
// write of only the cells that changed.
//
// A long scan changes the screen millions of times, and nearly every one of
// those updates is held back. So holding one back costs a pointer and at
// most a reading of the cheap clock, which a countdown spares on most fast
// calls (see clock.h): the caller's image is read only when it is
// sent, and copied then (a redraw needs the last image sent).
#include <string.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "platform/shared/cp437.h"
#include "platform/terminal/display_sides.h"
#include "platform/os_process.h"
#include "platform/terminal/clock.h"
#include "platform/terminal/renderer.h"
#include "platform/terminal/session.h"

namespace platform {
namespace display_terminal {
namespace {

constexpr int64_t kMinimumGapMs = 30;
// Updates held back without reading the clock, at most, after a burst of
// fast ones: a progress bar takes about that many console calls.
constexpr int kLongestCountdown = 8;

struct TerminalDisplayState {
  bool open;
  bool realTerminal;  // standard output itself: size, signals, restore
  TerminalStyle style;
  TerminalPicture picture;
  ScreenImage latest;         // the last image sent
  bool haveImage;             // `latest` holds one
  const ScreenImage* held;    // the caller's newer image, not sent yet
  bool bellWanted;
  bool tooSmall;              // the terminal shows the size notice instead
  int64_t lastSendMs;         // by process::milliseconds()
  terminal_clock::ClockCountdown countdown;
  TerminalOutput out;
};
TerminalDisplayState state;

// The notice shown while the terminal has fewer than 80 x 25 cells.
constexpr char kSizeNotice[] = "Please make this terminal at least 80 x 25.";

bool terminalTooSmall() {
  struct winsize size;
  if (::ioctl(1, TIOCGWINSZ, &size) != 0) return false;
  if (size.ws_row == 0 || size.ws_col == 0) return false;  // size unknown
  return size.ws_row < kScreenRows || size.ws_col < kScreenColumns;
}

// What a signal that ends or stops the program writes: the same end as a
// normal close gives for the screen last sent.
void prepareRestore(int lastRow) {
  TerminalOutput& out = state.out;
  int64_t start = out.length;
  outputByte(out, 0x18);  // CAN: ends any escape sequence cut short
  TerminalPicture scratch = {};
  renderFarewell(scratch, lastRow, out);
  terminal_session::setRestoreSequence(out.bytes + start, static_cast<int>(out.length - start));
  out.length = start;
}

// While the notice is up the keys are held (read and dropped), so the
// screen the terminal shows again once it is large enough is the one the
// notice covered.
void setTooSmall(bool tooSmall) {
  state.tooSmall = tooSmall;
  if (state.realTerminal) terminal_session::holdKeys(tooSmall);
}

void showNotice() {
  renderClear(state.picture, state.out);
  outputText(state.out, kSizeNotice);
  state.picture.row = state.picture.column = 0;
}

// The coarse clock never runs ahead of the precise one that timed the last
// send, so the gap is never shorter than it looks.
bool sendIsDue(int64_t coarseNowMs) { return coarseNowMs - state.lastSendMs >= kMinimumGapMs; }

void send() {
  if (state.held != nullptr) {
    if (state.held != &state.latest) memcpy(&state.latest, state.held, sizeof state.latest);
    state.held = nullptr;
    state.haveImage = true;
  }
  if (!state.tooSmall && state.haveImage) {
    renderImage(state.picture, state.latest, state.style, state.out);
  }
  if (state.bellWanted) outputByte(state.out, 7);
  state.bellWanted = false;
  outputSend(state.out);
  state.lastSendMs = process::milliseconds();
  terminal_clock::restart(state.countdown);
  if (state.realTerminal) prepareRestore(state.tooSmall ? 1 : lastVisibleRow(state.latest));
}

// Writes the screen's text plainly, one row a line, for a terminal too
// small to show it as a screen: the last words of a program stay readable.
void writeTextLines(const ScreenImage& image) {
  int lastRow = kScreenRows;
  auto width = [&](int row) {
    int w = kScreenColumns;
    while (w > 0 && cp437::isBlank(image.cells[row - 1][w - 1].glyph)) --w;
    return w;
  };
  while (lastRow > 0 && width(lastRow) == 0) --lastRow;
  for (int row = 1; row <= lastRow; ++row) {
    for (int column = 1; column <= width(row); ++column) {
      uint8_t glyph = image.cells[row - 1][column - 1].glyph;
      if (state.style.utf8) {
        uint8_t bytes[3];
        int count = cp437::encodeUtf8(cp437::kUnicode[glyph], bytes);
        for (int i = 0; i < count; ++i) outputByte(state.out, bytes[i]);
      } else {
        outputByte(state.out, cp437::kAsciiStandIn[glyph]);
      }
    }
    outputText(state.out, "\r\n");
  }
}

// After a resume or a resize: find the terminal's size, draw everything.
void redraw() {
  if (!state.open) return;
  setTooSmall(state.realTerminal && terminalTooSmall());
  if (state.tooSmall) {
    showNotice();
  } else {
    renderClear(state.picture, state.out);
  }
  forgetPicture(state.picture);
  send();
}

// Sends an image that update() held back, once enough time has passed.
void sendIfDue() {
  if (state.open && state.held != nullptr && sendIsDue(terminal_clock::coarseMilliseconds())) send();
}

// What the terminal session asks for at key polls and waits.
void attend(bool redrawWanted) {
  if (redrawWanted) redraw();
  sendIfDue();
}

}  // namespace

void open(OutputSink sink, bool realTerminal) {
  memset(&state, 0, sizeof state);
  state.open = true;
  state.realTerminal = realTerminal;
  state.out.sink = sink;
  state.style = styleFromEnvironment();
  forgetPicture(state.picture);
  terminal_session::setDisplayAttention(attend);
  if (realTerminal) {
    terminal_session::displayStarted();
    setTooSmall(terminalTooSmall());
  }
  if (state.tooSmall) {
    showNotice();
  } else {
    renderClear(state.picture, state.out);
  }
  send();
}

void update(const ScreenImage& image, bool now) {
  if (!state.open) return;
  state.held = &image;
  if (!now) {
    if (terminal_clock::goesWithoutClock(state.countdown)) return;
    if (!sendIsDue(terminal_clock::readClock(state.countdown, kLongestCountdown))) return;
  }
  if (state.realTerminal && terminal_session::takeRedrawRequest()) {
    redraw();
    return;
  }
  send();
}

void forgetHeldImage() { state.held = nullptr; }

void bell() { state.bellWanted = true; }

void close(const ScreenImage& image) {
  if (!state.open) return;
  memcpy(&state.latest, &image, sizeof image);
  state.haveImage = true;
  state.held = nullptr;
  if (state.realTerminal) state.tooSmall = terminalTooSmall();
  if (state.tooSmall) {
    renderClear(state.picture, state.out);
    writeTextLines(image);
    outputText(state.out, "\x1b[?25h");
  } else {
    renderImage(state.picture, image, state.style, state.out);
    renderFarewell(state.picture, lastVisibleRow(image), state.out);
  }
  if (state.bellWanted) outputByte(state.out, 7);
  outputSend(state.out);
  state.open = false;
  if (state.realTerminal) terminal_session::displayEnded();
}

}  // namespace display_terminal
}  // namespace platform
