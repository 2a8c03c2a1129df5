// The one door between the console's key reads and the keyboard, which
// every side gives whole. On Linux bytes from standard input (a terminal in
// raw mode, or a pipe or file read as a terminal would send them) are
// decoded; on DOS the BIOS gives the keys. Either way a key is one code:
//   - an ordinary key gives its character code (Enter 13, Esc 27, ...);
//   - an extended key gives 256 x its PC scan code (F1 0x3B00, Up 0x4800, ...).
#pragma once
#include <cstdint>

namespace platform {

// The key codes, the same from every keyboard side. Ordinary keys give
// their character code; the extended keys 256 x their PC scan code.
namespace keys {

inline constexpr int kBackspace = 8;
inline constexpr int kTab = 9;
inline constexpr int kEnter = 13;
inline constexpr int kEsc = 27;
inline constexpr int kF1 = 0x3B00;  // F2 .. F10 follow at steps of 0x100
inline constexpr int kF11 = 0x8500;
inline constexpr int kF12 = 0x8600;
inline constexpr int kHome = 0x4700;
inline constexpr int kUp = 0x4800;
inline constexpr int kPageUp = 0x4900;
inline constexpr int kLeft = 0x4B00;
inline constexpr int kRight = 0x4D00;
inline constexpr int kEnd = 0x4F00;
inline constexpr int kDown = 0x5000;
inline constexpr int kPageDown = 0x5100;
inline constexpr int kInsert = 0x5200;
inline constexpr int kDelete = 0x5300;

}  // namespace keys

namespace keyboard {

inline constexpr int kNoKey = -1;       // nothing available right now
inline constexpr int kInputClosed = -2;  // standard input has ended

// Prepares the keyboard (raw mode when standard input is a terminal; DOS
// needs nothing). Called once at
// program start; calling it again starts afresh.
void open();

// Returns at once: a key code, kNoKey, or kInputClosed. Looks at the input
// at most once a millisecond; in between it answers kNoKey. Its codes are
// whole: an extended key is never split into two reads here.
int poll();

// Waits for a key; returns its code, or kInputClosed when the input ended.
int wait();

// True once the input has ended for good (a script or pipe ran out, the
// terminal went away); the DOS keyboard never ends.
bool inputClosed();

// Restores standard input (called at program end and on signals).
void close();

}  // namespace keyboard
}  // namespace platform
