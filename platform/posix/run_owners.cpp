// Who made a scratch folder, on a POSIX system: process numbers, whether a
// process of a number runs (signal 0 reaches it, or it exists but belongs to
// another user), the kernel's identity of this boot, and the entries and
// owner of a folder.
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/failure_codes.h"
#include "platform/hosted.h"

namespace platform {
namespace osfiles {

int forEachEntry(const char* folder, EntryVisitor each, void* context) {
  DIR* entries = opendir(folder);
  if (entries == nullptr) return errno == ENOENT ? failures::kPathNotFound : failures::kPathFileAccessError;
  while (const dirent* entry = readdir(entries)) {
    if (strcmp(entry->d_name, ".") == 0 || strcmp(entry->d_name, "..") == 0) continue;
    each(entry->d_name, context);
  }
  closedir(entries);
  return 0;
}

bool isOwnFolder(const char* path) {
  struct stat info;
  return lstat(path, &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == geteuid();
}

}  // namespace osfiles

namespace process {

int64_t processId() { return static_cast<int64_t>(getpid()); }

bool processRuns(int64_t id) {
  if (id <= 0 || static_cast<pid_t>(id) != id) return false;
  return kill(static_cast<pid_t>(id), 0) == 0 || errno != ESRCH;
}

void bootId(char (&out)[kBootIdDigits + 1]) {
  out[0] = '\0';
  const int file = open("/proc/sys/kernel/random/boot_id", O_RDONLY | O_CLOEXEC);
  if (file < 0) return;
  char text[64];
  const ssize_t got = read(file, text, sizeof text);
  close(file);
  int digits = 0;
  for (ssize_t i = 0; i < got && digits < kBootIdDigits; ++i) {
    const char c = text[i];
    if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')) out[digits++] = c;
  }
  out[digits] = '\0';
}

}  // namespace process
}  // namespace platform
