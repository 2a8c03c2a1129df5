// Keys from the BIOS keyboard. An extended key (function keys, cursor keys,
// the separate cursor block of enhanced keyboards) gives 256 x its scan
// code; every other key its character code. Ctrl-C gives 3 and Ctrl-Break
// 0, read like any other key.
#include "platform/keyboard.h"
#include "platform/test_seams.h"

namespace platform {
namespace keyboard {

namespace {

// int 16h function 11h: is a key waiting (it stays in the buffer)?
bool keyWaiting() {
  uint16_t ax = 0x1100;
  bool none;
  asm volatile("int $0x16" : "=@ccz"(none), "+a"(ax) : : "memory");
  return !none;
}

// int 16h function 10h: takes the next key, waiting for one.
uint16_t takeKey() {
  uint16_t ax = 0x1000;
  asm volatile("int $0x16" : "+a"(ax) : : "memory");
  return ax;
}

int codeOf(uint16_t biosKey) {
  const uint8_t character = static_cast<uint8_t>(biosKey);
  const uint8_t scanCode = static_cast<uint8_t>(biosKey >> 8);
  // 0xE0 marks the enhanced keyboard's own cursor keys, unless no scan code
  // comes with it (the character 224 typed with Alt and the keypad).
  if (character == 0 || (character == 0xE0 && scanCode != 0)) return scanCode * 256;
  return character;
}

}  // namespace

void open() {}

void openScript(const uint8_t*, int64_t) {}

int poll() { return keyWaiting() ? codeOf(takeKey()) : kNoKey; }

int wait() { return codeOf(takeKey()); }

bool inputClosed() { return false; }

void close() {}

}  // namespace keyboard
}  // namespace platform
