// The system call instruction of x86-64 Linux, for the few C library calls
// the static viewer programs make (internal to this side).
//
// The kernel answers a failure with -errno in the result register; `settle`
// turns that into the C library's form (-1 and errno), so the sides above
// see the same answers they get from any C library.
#pragma once
#include <errno.h>

namespace platform {
namespace kernel {

inline long call(long number, long a = 0, long b = 0, long c = 0, long d = 0, long e = 0, long f = 0) {
  long result;
  register long r10 __asm__("r10") = d;
  register long r8 __asm__("r8") = e;
  register long r9 __asm__("r9") = f;
  __asm__ volatile("syscall"
                   : "=a"(result)
                   : "a"(number), "D"(a), "S"(b), "d"(c), "r"(r10), "r"(r8), "r"(r9)
                   : "rcx", "r11", "memory");
  return result;
}

inline long settle(long result) {
  if (result < 0 && result > -4096) {
    errno = static_cast<int>(-result);
    return -1;
  }
  return result;
}

template <typename... Arguments>
long callSettled(long number, Arguments... arguments) {
  return settle(call(number, (long)(arguments)...));
}

}  // namespace kernel
}  // namespace platform
