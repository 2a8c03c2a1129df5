#include "viewer/keys.h"

#include <cstdint>

#include "runtime/console.h"
#include "runtime/failure.h"
#include "viewer/failure_handler.h"

namespace viewer {

namespace {

struct KeyWaitState {
  KeyWaitObserver observer;
};
KeyWaitState gKeyWaits;

void announce(KeyWait wait) {
  if (gKeyWaits.observer != nullptr) gKeyWaits.observer(wait);
}

// The key's one or two characters, followed by a zero byte, read as a
// little-endian 16-bit number: a character code, or 0 and a scan code.
int codeOf(const uint8_t key[2], int characters) {
  int low = key[0];
  int high = characters == 2 ? key[1] : 0;
  return low | (high << 8);
}

}  // namespace

void observeKeyWaits(KeyWaitObserver observer) { gKeyWaits.observer = observer; }

void resetKeyWaits() { gKeyWaits = KeyWaitState{nullptr}; }

int readKey(KeyWait wait) {
  announce(wait);
  uint8_t key[2] = {0, 0};
  int characters = rt::pollKey(key);
  if (characters > 0) return codeOf(key, characters);
  if (rt::keyInputEnded()) return kNoMoreKeys;
  // Nothing yet: rather than polling in a busy loop, bring the screen up to
  // date and sleep until the next key arrives. Its codes are the same
  // character or 256 x scan code values.
  return rt::waitKeyCode();
}

int readKeyOrLeave(KeyWait wait) {
  int code = readKey(wait);
  if (code == kNoMoreKeys) rt::raiseFailure(kLeaveRequest);
  return code;
}

void waitAnyKey(KeyWait wait) {
  announce(wait);
  rt::waitKey();
}

}  // namespace viewer
