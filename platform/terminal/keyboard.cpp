// Keys from standard input (a terminal in raw mode, or a pipe or file read
// as a terminal would send them) or from a test's script bytes.
//
// A long scan polls once per line, millions of times, and the input may be
// looked at only once a millisecond anyway. So while nothing is pending most
// fast polls answer at once from a countdown (see clock.h), and a
// program that polls seldom has its input looked at on every poll.
#include <errno.h>
#include <poll.h>
#include <unistd.h>

#include "platform/terminal/key_decoder.h"
#include "platform/keyboard.h"
#include "platform/os_process.h"
#include "platform/terminal/clock.h"
#include "platform/terminal/session.h"
#include "platform/test_seams.h"

namespace platform {
namespace keyboard {
namespace {

enum class Source { None, Script, Stream, Terminal };

// The most polls answered without the clock after a burst of fast ones.
constexpr int kLongestCountdown = 16;

struct KeyboardState {
  Source source;
  const uint8_t* script;
  int64_t scriptLength;
  int64_t scriptRead;
  bool streamEnded;
  int64_t lastLookMs;  // by the coarse clock
  terminal_clock::ClockCountdown countdown;
  keys::KeyReader reader;
};
KeyboardState state;

bool ended() {
  if (state.source == Source::Script) return state.scriptRead == state.scriptLength;
  return state.source == Source::None || state.streamEnded;
}

// Keys the terminal side holds (its size notice covers the screen) are
// taken from what has arrived and dropped, as soon as they are whole.
void dropHeldKeys(int64_t nowMs) {
  if (state.source != Source::Terminal) return;
  while (terminal_session::keysHeld() && keys::next(state.reader, nowMs, ended()) >= 0) {
  }
}

// The next key from what has arrived; kInputClosed once the input has
// ended and everything has been read.
int decodedKey(int64_t nowMs) {
  dropHeldKeys(nowMs);
  int key = keys::next(state.reader, nowMs, ended());
  if (key >= 0) return key;
  return ended() && state.reader.count == 0 ? kInputClosed : kNoKey;
}

int scriptKey() {
  int64_t left = state.scriptLength - state.scriptRead;
  int take = keys::room(state.reader);
  if (left < take) take = static_cast<int>(left);
  keys::append(state.reader, state.script + state.scriptRead, take);
  state.scriptRead += take;
  return decodedKey(0);
}

// Waits up to `timeoutMs` (-1: no limit) for bytes or a signal and takes
// what has come.
void readInput(int timeoutMs) {
  struct pollfd watched[2] = {{0, POLLIN, 0}, {terminal_session::wakeDescriptor(), POLLIN, 0}};
  int watchedCount = watched[1].fd >= 0 ? 2 : 1;
  int ready = ::poll(watched, static_cast<nfds_t>(watchedCount), timeoutMs);
  if (ready <= 0 || watched[0].revents == 0) return;
  if (watched[0].revents & POLLNVAL) {
    state.streamEnded = true;
    return;
  }
  uint8_t bytes[sizeof state.reader.pending];
  ssize_t got = ::read(0, bytes, static_cast<size_t>(keys::room(state.reader)));
  if (got > 0) {
    keys::append(state.reader, bytes, static_cast<int>(got));
    dropHeldKeys(process::milliseconds());
  } else if (got == 0 || (errno != EINTR && errno != EAGAIN)) {
    state.streamEnded = true;  // end of file, or a terminal that hung up
  }
}

// A poll that reads the clock: it attends to the terminal, and it looks at
// the input when the millisecond has moved since the last look.
int pollWithClock() {
  terminal_session::attend();
  int64_t now = terminal_clock::readClock(state.countdown, kLongestCountdown);
  int key = decodedKey(now);
  if (key != kNoKey || now == state.lastLookMs) return key;
  state.lastLookMs = now;
  readInput(0);
  return decodedKey(now);
}

}  // namespace

void open() {
  close();
  state = KeyboardState{};
  keys::reset(state.reader);
  if (terminal_session::enterRawMode()) {
    state.source = Source::Terminal;
  } else {
    state.source = Source::Stream;
  }
}

void openScript(const uint8_t* bytes, int64_t count) {
  close();
  state = KeyboardState{};
  keys::reset(state.reader);
  state.source = Source::Script;
  state.script = bytes;
  state.scriptLength = bytes != nullptr && count > 0 ? count : 0;
}

int poll() {
  if (state.source == Source::Script) return scriptKey();
  if (state.source == Source::None) return kInputClosed;
  // Bytes already read (keys typed ahead, a sequence not yet whole) are
  // decoded on every poll.
  if (state.reader.count == 0 && terminal_clock::goesWithoutClock(state.countdown)) {
    return ended() ? kInputClosed : kNoKey;
  }
  return pollWithClock();
}

int wait() {
  if (state.source == Source::Script) {
    int key = scriptKey();
    return key == kNoKey ? kInputClosed : key;  // a script never waits
  }
  if (state.source == Source::None) return kInputClosed;
  for (;;) {
    terminal_session::attend();
    int64_t now = process::milliseconds();
    int key = decodedKey(now);
    if (key != kNoKey) return key;
    int64_t settle = keys::settleTime(state.reader);
    int timeout = -1;
    if (settle >= 0) timeout = settle > now ? static_cast<int>(settle - now) : 0;
    readInput(timeout);
  }
}

bool inputClosed() { return ended() && state.reader.count == 0; }

void close() {
  if (state.source == Source::Terminal) terminal_session::leaveRawMode();
  state.source = Source::None;
}

}  // namespace keyboard
}  // namespace platform
