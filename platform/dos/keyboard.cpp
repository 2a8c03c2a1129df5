// Keys from the BIOS keyboard. An extended key (function keys, cursor keys,
// the separate cursor block of enhanced keyboards) gives 256 x its scan
// code; every other key its character code. Ctrl-C gives 3 and Ctrl-Break
// 0, read like any other key.
#include "platform/dos/bios_keys.h"
#include "platform/keyboard.h"
#include "platform/test_seams.h"

namespace platform {
namespace keyboard {

void open() {}

void openScript(const uint8_t*, int64_t) {}

int poll() {
  uint16_t key;
  return dos::peekKey(&key) ? dos::codeOf(dos::takeKey()) : kNoKey;
}

int wait() { return dos::codeOf(dos::takeKey()); }

bool inputClosed() { return false; }

void close() {}

}  // namespace keyboard
}  // namespace platform
