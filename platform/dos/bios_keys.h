// The BIOS keyboard as both DOS programs read it (int 16h, the enhanced
// keyboard's functions), for the DOS side of the platform layer (internal
// to it).
#pragma once
#include <cstdint>

namespace platform {
namespace dos {

// int 16h function 11h: the next key, left in the buffer; false when none.
inline bool peekKey(uint16_t* key) {
  uint16_t ax = 0x1100;
  bool none;
  asm volatile("int $0x16" : "=@ccz"(none), "+a"(ax) : : "memory");
  *key = ax;
  return !none;
}

// int 16h function 10h: takes the next key, waiting for one.
inline uint16_t takeKey() {
  uint16_t ax = 0x1000;
  asm volatile("int $0x16" : "+a"(ax) : : "memory");
  return ax;
}

// An extended key (function keys, cursor keys) as 256 x its scan code,
// every other key as its character code.
inline int codeOf(uint16_t biosKey) {
  const uint8_t character = static_cast<uint8_t>(biosKey);
  const uint8_t scanCode = static_cast<uint8_t>(biosKey >> 8);
  // 0xE0 marks the enhanced keyboard's own cursor keys, unless no scan code
  // comes with it (the character 224 typed with Alt and the keypad).
  if (character == 0 || (character == 0xE0 && scanCode != 0)) return scanCode * 256;
  return character;
}

}  // namespace dos
}  // namespace platform
