// What the DOS test builds write into their record files (the viewer's key
// waits, tests/dos/screen_hook.cpp; the converter's screen moments,
// tests/dos_converter/moment_hook.cpp): a record of one screen as video
// memory shows it, appended to a file of the current directory. A record:
// its kind, the cursor's column and row (from 0), its shape (end line,
// start line), then the 4000 bytes at B800:0000. Names and buffers must lie
// in the first 64 KB (the stack or the data), where DOS is given near
// addresses. Compiled into DOS programs only.
#pragma once
#include <cstdint>

#include "platform/dos/dos_calls.h"

namespace dostest_hook {

inline constexpr uint16_t kVideoSegment = 0xB800;
inline constexpr uint16_t kScreenBytes = 4000;

using platform::dos::Registers;

inline bool dosCall(Registers& r) { return platform::dos::call(r); }

// int 21h 40h from segment:0 (DS is the program's everywhere else).
inline void writeFromSegment(uint16_t handle, uint16_t segment, uint16_t count) {
  uint16_t ax = 0x4000;
  asm volatile("pushw %%ds; mov %w1, %%ds; int $0x21; popw %%ds"
               : "+a"(ax)
               : "r"(segment), "b"(handle), "c"(count), "d"(0)
               : "memory", "cc");
}

// The file opened for writing at its end, created when missing; -1: none.
inline int openForAppending(const char* name) {
  Registers open{0x3D01, 0, 0, platform::dos::near(name), 0, 0};
  if (dosCall(open)) {
    open = Registers{0x3C00, 0, 0, platform::dos::near(name), 0, 0};
    if (dosCall(open)) return -1;
  }
  Registers end{0x4202, open.ax, 0, 0, 0, 0};
  dosCall(end);
  return open.ax;
}

inline void closeHandle(uint16_t handle) {
  Registers close{0x3E00, handle, 0, 0, 0, 0};
  dosCall(close);
}

inline void appendScreenRecord(const char* name, uint8_t kind) {
  const int opened = openForAppending(name);
  if (opened < 0) return;
  const uint16_t handle = static_cast<uint16_t>(opened);
  uint16_t ax = 0x0300, bx = 0, cx = 0, dx = 0;
  asm volatile("pushw %%bp; int $0x10; popw %%bp" : "+a"(ax), "+b"(bx), "+c"(cx), "+d"(dx) : : "si", "di");
  uint8_t header[5] = {kind, static_cast<uint8_t>(dx), static_cast<uint8_t>(dx >> 8), static_cast<uint8_t>(cx),
                       static_cast<uint8_t>(cx >> 8)};
  Registers write{0x4000, handle, sizeof header, platform::dos::near(header), 0, 0};
  dosCall(write);
  writeFromSegment(handle, kVideoSegment, kScreenBytes);
  closeHandle(handle);
}

}  // namespace dostest_hook
