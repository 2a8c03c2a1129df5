// The one door between the console's key reads and standard input.
//
// Bytes from standard input (a terminal in raw mode, or a pipe or file read
// as a terminal would send them) are decoded into key codes:
//   - an ordinary key gives its character code (Enter 13, Esc 27, ...);
//   - an extended key gives 256 x its PC scan code (F1 0x3B00, Up 0x4800, ...).
#pragma once
#include <cstdint>

namespace platform {
namespace keyboard {

inline constexpr int kNoKey = -1;       // nothing available right now
inline constexpr int kInputClosed = -2;  // standard input has ended

// Prepares standard input (raw mode when it is a terminal). Called once at
// program start; calling it again starts afresh.
void open();

// Tests and benchmarks: take keys from these bytes instead of standard input,
// decoded the same way; after the last byte the input counts as closed.
void openScript(const uint8_t* bytes, int64_t count);

// Returns at once: a key code, kNoKey, or kInputClosed. Looks at the input
// at most once a millisecond; in between it answers kNoKey.
int poll();

// Waits for a key; returns its code, or kInputClosed when the input ended.
int wait();

bool inputClosed();

// Restores standard input (called at program end and on signals).
void close();

}  // namespace keyboard
}  // namespace platform
