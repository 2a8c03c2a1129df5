// Keys of the DOS converter. From the BIOS keyboard as the DOS viewer takes
// them (an extended key gives 256 x its scan code), or, when standard input
// is redirected (a file, NUL), from its bytes, read as a terminal would
// send them: at their end every wait returns at once, so a batch file's
// `LSTWRAP LIST /E < NUL` never waits. Ctrl-C and Ctrl-Break typed at the
// keyboard end the run (break_end.h); from redirected input byte 3 is a key
// like any other.
#include "platform/dos/bios_keys.h"
#include "platform/dos/dos_calls.h"
#include "platform/dos/hosted/break_end.h"
#include "platform/keyboard.h"
#include "platform/os_process.h"
#include "platform/terminal/key_decoder.h"
#include "platform/test_seams.h"

namespace platform {
namespace keyboard {

namespace {

constexpr uint8_t kControlC = 3;

struct KeyboardState {
  bool redirected;
  bool ended;  // redirected input has no more bytes
  keys::KeyReader reader;
};
KeyboardState gState;

}  // namespace

// A break is the handlers' flag, or Ctrl-C (character 3) or Ctrl-Break (the
// BIOS's key 0) next in the buffer. With redirected input the keyboard's
// other keys are taken and let go, so a later Ctrl-C is not hidden behind
// them.
void endOnBreakKey() {
  if (lstDosBreakSeen != 0) process::endOnBreak(process::Break::ControlBreak);
  uint16_t key;
  while (dos::peekKey(&key)) {
    // Taken first: left in the buffer, it would end the next program too.
    const bool controlBreak = key == 0;
    const bool controlC = static_cast<uint8_t>(key) == kControlC;
    if (controlBreak || controlC || gState.redirected) dos::takeKey();
    if (controlBreak) process::endOnBreak(process::Break::ControlBreak);
    if (controlC) process::endOnBreak(process::Break::ControlC);
    if (!gState.redirected) return;
  }
}

namespace {

enum class Input { Console, Null, Other };

// What standard input is, from its device information: the console device
// (device and console-input bits), the null device (device and null bits),
// or anything else (a file, another device).
Input standardInput() {
  dos::Registers r{0x4400, 0, 0, 0, 0, 0};
  if (dos::call(r)) return Input::Console;
  if ((r.dx & 0x81) == 0x81) return Input::Console;
  if ((r.dx & 0x84) == 0x84) return Input::Null;
  return Input::Other;
}

void readMore() {
  uint8_t bytes[128];
  int wanted = keys::room(gState.reader);
  if (wanted > static_cast<int>(sizeof bytes)) wanted = sizeof bytes;
  if (wanted <= 0) return;
  dos::Registers r{0x3F00, 0, static_cast<uint16_t>(wanted), 0, 0, 0};
  if (dos::callWithData(r, bytes) || r.ax == 0) {
    gState.ended = true;
    return;
  }
  keys::append(gState.reader, bytes, r.ax);
}

// The next key of redirected input; kNoKey while a split sequence waits
// for its next byte, kInputClosed after the last key.
int nextRedirected() {
  for (;;) {
    const int key = keys::next(gState.reader, process::milliseconds(), gState.ended);
    if (key >= 0) return key;
    if (gState.ended) return kInputClosed;  // the end settles every unfinished key
    const int before = gState.reader.count;
    readMore();
    if (!gState.ended && gState.reader.count == before) return kNoKey;
  }
}

}  // namespace

void open() {
  dos::gBeforeFileCall = endOnBreakKey;
  const Input input = standardInput();
  gState.redirected = input != Input::Console;
  // NUL has nothing to give. (Some DOS emulators answer its reads with as
  // many bytes as were asked for, none of them typed.)
  gState.ended = input == Input::Null;
  keys::reset(gState.reader);
}

void openScript(const uint8_t*, int64_t) {}

int poll() {
  endOnBreakKey();
  if (gState.redirected) return nextRedirected();
  uint16_t key;
  return dos::peekKey(&key) ? dos::codeOf(dos::takeKey()) : kNoKey;
}

int wait() {
  for (;;) {
    endOnBreakKey();
    if (gState.redirected) {
      const int key = nextRedirected();
      if (key != kNoKey) return key;
    } else {
      uint16_t key;
      if (dos::peekKey(&key)) return dos::codeOf(dos::takeKey());
    }
    asm volatile("hlt");  // until the next interrupt: a key or the tick
  }
}

bool inputClosed() { return gState.redirected && gState.ended && gState.reader.count == 0; }

void close() {}

}  // namespace keyboard
}  // namespace platform
