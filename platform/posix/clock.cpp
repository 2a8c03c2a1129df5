// The monotonic clock: unaffected by changes of the wall-clock time.
#include <time.h>

#include "platform/os_process.h"

namespace platform {
namespace process {

int64_t milliseconds() {
  struct timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

}  // namespace process
}  // namespace platform
