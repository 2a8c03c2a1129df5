// Key reads: one character at a time, an extended key as 0 and then its scan
// code. waitKey holds the scan code back for the next waitKey; pollKey hands
// both bytes out at once and never sees a held-back code.
#include "platform/display.h"
#include "platform/keyboard.h"
#include "runtime/console.h"
#include "runtime/console_state.h"

namespace rt {

using console_detail::state;

namespace {

constexpr int kExtendedBase = 256;

KeyWaitWatcher keyWaitWatcher = nullptr;

}  // namespace

void watchKeyWaits(KeyWaitWatcher watcher) { keyWaitWatcher = watcher; }

int pollKey(uint8_t keyOut[2]) {
  int key = platform::keyboard::poll();
  if (key < 0) return 0;  // no key, or the input has ended
  if (key < kExtendedBase) {
    keyOut[0] = static_cast<uint8_t>(key);
    return 1;
  }
  keyOut[0] = 0;
  keyOut[1] = static_cast<uint8_t>(key / kExtendedBase);
  return 2;
}

int waitKey() {
  platform::display::update(screen(), true);
  if (keyWaitWatcher != nullptr) keyWaitWatcher();
  if (state.keptScanCode != 0) {
    int scanCode = state.keptScanCode;
    state.keptScanCode = 0;
    return scanCode;
  }
  int key = platform::keyboard::wait();
  if (key < 0) return kKeysEnded;  // the input has ended
  if (key < kExtendedBase) return key;
  state.keptScanCode = (key / kExtendedBase) & 0xFF;
  return 0;
}

bool keysEnded() { return state.keptScanCode == 0 && platform::keyboard::inputClosed(); }

bool keyInputEnded() { return platform::keyboard::inputClosed(); }

int waitKeyCode() {
  showScreenNow();
  int code = platform::keyboard::wait();
  return code < 0 ? kKeysEnded : code;
}

void showScreenNow() { platform::display::update(screen(), true); }

}  // namespace rt
