// The program's own file on Linux: the kernel's link to the executable that
// runs, which stays valid when the file is renamed, moved or started by
// any path.
#include "platform/failure_codes.h"
#include "platform/program_file.h"
#include "platform/test_seams.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace osfiles {

namespace {

constexpr int kNotFound = failures::kFileNotFound;
constexpr int kAccessError = failures::kPathFileAccessError;

struct ProgramFile {
  const char* path;
};

ProgramFile gProgramFile{"/proc/self/exe"};

}  // namespace

void setProgramFile(const char* path) { gProgramFile.path = path; }

int openProgramFile(Handle* out) {
  *out = -1;
  if (gProgramFile.path == nullptr) return kNotFound;
  int fd;
  do {
    fd = ::open(gProgramFile.path, O_RDONLY | O_CLOEXEC | O_NOCTTY);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return errno == ENOENT || errno == ENOTDIR ? kNotFound : kAccessError;
  struct stat info;
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return kAccessError;
  }
  *out = fd;
  return 0;
}

}  // namespace osfiles
}  // namespace platform
