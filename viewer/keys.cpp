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

}  // namespace

void observeKeyWaits(KeyWaitObserver observer) { gKeyWaits.observer = observer; }

void resetKeyWaits() { gKeyWaits = KeyWaitState{nullptr}; }

int readKey(KeyWait wait) {
  announce(wait);
  // A key already there comes at once; otherwise the screen is brought up
  // to date and the read sleeps until the next key rather than polling.
  return rt::readKeyCode(rt::KeyRead::Wait);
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
