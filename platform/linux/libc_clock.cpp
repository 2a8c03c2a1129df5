// clock_gettime in place of the C library's, as a plain system call (the
// terminal side reads the clock at most about once a millisecond).
#include <sys/syscall.h>
#include <time.h>

#include "system_calls.h"

extern "C" int clock_gettime(clockid_t clock, struct timespec* now) {
  return static_cast<int>(platform::kernel::callSettled(SYS_clock_gettime, clock, now));
}
