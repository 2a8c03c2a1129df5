// Key reads: readKeyCode gives a key's whole code, as the keyboard reads it.
// waitKey is the character-at-a-time form on top of it: an extended key as
// 0, then its scan code, held back for the next waitKey.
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

int readKeyCode(KeyRead how) {
  // A wait shows the screen even when a key is already there (typed
  // ahead): the screen sides write only at key waits and now and then.
  if (how == KeyRead::Wait) showScreenNow();
  int key = platform::keyboard::poll();
  if (key >= 0) return key;
  if (platform::keyboard::inputClosed()) return kKeysEnded;
  if (how == KeyRead::Poll) return kNoKeyYet;
  key = platform::keyboard::wait();
  return key < 0 ? kKeysEnded : key;
}

int waitKey() {
  platform::display::update(screen(), true);
  if (keyWaitWatcher != nullptr) keyWaitWatcher();
  if (state.keptScanCode != 0) {
    int scanCode = state.keptScanCode;
    state.keptScanCode = 0;
    return scanCode;
  }
  int key = readKeyCode(KeyRead::Wait);
  if (key < kExtendedBase) return key;  // a character, or kKeysEnded
  state.keptScanCode = (key / kExtendedBase) & 0xFF;
  return 0;
}

bool keysEnded() { return state.keptScanCode == 0 && platform::keyboard::inputClosed(); }

void showScreenNow() { platform::display::update(screen(), true); }

}  // namespace rt
