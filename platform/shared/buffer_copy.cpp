// The buffered copy every file side falls back on (see buffer_copy.h).
#include "platform/shared/buffer_copy.h"

namespace platform {
namespace osfiles {

int copyThroughBuffer(Handle from, Handle to, FileOffset count, FileOffset* copied, uint8_t* buffer,
                      FileOffset room) {
  while (count > 0) {
    FileOffset got = 0;
    if (const int failed = read(from, buffer, count < room ? count : room, &got)) return failed;
    if (got == 0) return 0;
    if (const int failed = write(to, buffer, got)) return failed;
    *copied += got;
    count -= got;
  }
  return 0;
}

}  // namespace osfiles
}  // namespace platform
