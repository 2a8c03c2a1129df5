// Directory reading in place of the C library's: the POSIX file side reads
// one folder at a time to find a name ignoring letter case. The kernel's
// 64-bit directory records are the C library's struct dirent byte for byte,
// so readdir hands them out where they lie in the stream's buffer.
#include <dirent.h>
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "system_calls.h"

struct __dirstream {
  bool open;
  int fd;
  int next;
  int end;
  alignas(8) char buffer[2048];
};

namespace {

// The file side never has more than one folder open; a second one is room
// for a caller that nests.
__dirstream streams[2];

}  // namespace

extern "C" {

DIR* opendir(const char* path) {
  DIR* stream = nullptr;
  for (__dirstream& candidate : streams) {
    if (!candidate.open) {
      stream = &candidate;
      break;
    }
  }
  if (stream == nullptr) {
    errno = EMFILE;
    return nullptr;
  }
  const int fd = open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  stream->open = true;
  stream->fd = fd;
  stream->next = 0;
  stream->end = 0;
  return stream;
}

struct dirent* readdir(DIR* stream) {
  if (stream->next >= stream->end) {
    const long got = platform::kernel::callSettled(SYS_getdents64, stream->fd, stream->buffer, sizeof stream->buffer);
    if (got <= 0) return nullptr;
    stream->next = 0;
    stream->end = static_cast<int>(got);
  }
  auto* entry = reinterpret_cast<struct dirent*>(stream->buffer + stream->next);
  stream->next += entry->d_reclen;
  return entry;
}

int closedir(DIR* stream) {
  const int result = close(stream->fd);
  stream->open = false;
  return result;
}

}  // extern "C"
