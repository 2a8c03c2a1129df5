// Files of the current directory through plain POSIX calls.
//
// Names match ignoring letter case, as on the system the programs were
// made for: an existing file is found under its exact name first, and
// otherwise as the first directory entry, in byte order, whose name equals
// it ignoring case. Files that are created get the exact name.
#include "platform/failure_codes.h"
#include "platform/hosted.h"
#include "platform/os_files.h"
#include "platform/shared/buffer_copy.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace osfiles {

namespace {

constexpr int kNotFound = failures::kFileNotFound;
constexpr int kAccessError = failures::kPathFileAccessError;
constexpr int kBadPosition = failures::kBadRecordNumber;
constexpr int kDiskFull = failures::kDiskFull;
constexpr int64_t kLargestTransfer = 1 << 30;

// The failure code of the runtime's numbering for a system error.
int failureFor(int error) {
  switch (error) {
    case 0: return 0;
    case ENOENT: return kNotFound;
    case ENOTDIR:
    case ELOOP: return failures::kPathNotFound;
    case EACCES:
    case EPERM:
    case EISDIR: return kAccessError;
    case EROFS:
    case ETXTBSY: return failures::kPermissionDenied;
    case EMFILE:
    case ENFILE: return failures::kTooManyFiles;
    case ENOSPC:
    case EFBIG:
    case EDQUOT: return kDiskFull;
    case ENAMETOOLONG: return failures::kBadFileName;
    case EEXIST: return failures::kFileAlreadyExists;
    case EBADF: return failures::kBadFileMode;
    case ENXIO:
    case ENODEV: return failures::kDeviceUnavailable;
    case ETIMEDOUT: return failures::kDeviceTimeout;
    case ENOMEM: return failures::kOutOfMemory;
    default: return failures::kDeviceIoError;  // device input/output error
  }
}

char lowerCase(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool sameIgnoringCase(const char* a, const char* b) {
  for (; *a != '\0' && *b != '\0'; ++a, ++b) {
    if (lowerCase(*a) != lowerCase(*b)) return false;
  }
  return *a == *b;
}

bool isDotEntry(const char* name) {
  return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

// The first entry in byte order whose name equals `name` ignoring case.
bool findIgnoringCase(const char* name, char* found, size_t room) {
  DIR* dir = opendir(".");
  if (dir == nullptr) return false;
  bool any = false;
  while (const dirent* entry = readdir(dir)) {
    if (!sameIgnoringCase(entry->d_name, name)) continue;
    if (strlen(entry->d_name) >= room) continue;
    if (!any || strcmp(entry->d_name, found) < 0) {
      strcpy(found, entry->d_name);
      any = true;
    }
  }
  closedir(dir);
  return any;
}

int flagsFor(OpenKind kind) {
  switch (kind) {
    case OpenKind::ReadExisting: return O_RDONLY;
    case OpenKind::ReadWriteKeep: return O_RDWR;
    case OpenKind::WriteTruncate:
    case OpenKind::WriteExecutable: break;
  }
  return O_WRONLY | O_TRUNC;
}

// A file created executable gets 0777 less the umask, also when an
// earlier file of that name is reused.
void makeExecutable(int fd) {
  const mode_t mask = umask(0);
  umask(mask);
  fchmod(fd, 0777 & ~mask);
}

// Opens `name` itself; answers the descriptor or -1 with errno set.
int openEntry(const char* name, int flags, mode_t mode) {
  int fd;
  do {
    fd = ::open(name, flags | O_CLOEXEC | O_NOCTTY, mode);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

// Keeps a file just opened as `kind` asks, or closes it again: a folder is
// never a file, and a device read as a file (a link to /dev/zero, say)
// would feed an endless line, so reading takes none.
int takeOpened(int fd, OpenKind kind, Handle* out) {
  struct stat info;
  const bool known = fstat(fd, &info) == 0;
  const bool device = known && (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode));
  if (!known || S_ISDIR(info.st_mode) || (kind == OpenKind::ReadExisting && device)) {
    ::close(fd);
    return kAccessError;
  }
  if (kind == OpenKind::WriteExecutable) makeExecutable(fd);
  *out = fd;
  return 0;
}

}  // namespace

int open(const char* name, OpenKind kind, Handle* out) {
  *out = -1;
  const int flags = flagsFor(kind);
  const mode_t mode = kind == OpenKind::WriteExecutable ? 0777 : 0666;
  int fd = openEntry(name, flags, 0);
  if (fd < 0 && errno == ENOENT) {
    char found[256];
    if (findIgnoringCase(name, found, sizeof found)) {
      fd = openEntry(found, flags, 0);
    } else if (kind == OpenKind::ReadExisting) {
      return kNotFound;
    } else {
      fd = openEntry(name, flags | O_CREAT, mode);
    }
  }
  if (fd < 0) return failureFor(errno);

  return takeOpened(fd, kind, out);
}

int close(Handle h) {
  if (h < 0) return 0;
  // The descriptor is gone after close even when it reports EINTR.
  if (::close(h) != 0 && errno != EINTR) return failureFor(errno);
  return 0;
}

int read(Handle h, uint8_t* into, int64_t count, int64_t* got) {
  *got = 0;
  if (count <= 0) return 0;
  const size_t wanted = static_cast<size_t>(count < kLargestTransfer ? count : kLargestTransfer);
  ssize_t n;
  do {
    n = ::read(h, into, wanted);
  } while (n < 0 && errno == EINTR);
  if (n < 0) return failureFor(errno);
  *got = n;
  return 0;
}

int write(Handle h, const uint8_t* bytes, int64_t count) {
  while (count > 0) {
    const size_t wanted = static_cast<size_t>(count < kLargestTransfer ? count : kLargestTransfer);
    const ssize_t n = ::write(h, bytes, wanted);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return failureFor(errno);
    if (n == 0) return kDiskFull;
    bytes += n;
    count -= n;
  }
  return 0;
}

namespace {

// The kernel refuses to copy between some pairs of files (other file
// systems, devices, pipes, old kernels); those bytes go through a buffer.
bool copyRefused(int error) {
  return error == EXDEV || error == ENOSYS || error == EINVAL || error == EOPNOTSUPP;
}

}  // namespace

int copy(Handle from, Handle to, int64_t count, int64_t* copied) {
  *copied = 0;
  while (count > 0) {
    const size_t wanted = static_cast<size_t>(count < kLargestTransfer ? count : kLargestTransfer);
    const ssize_t n = copy_file_range(from, nullptr, to, nullptr, wanted, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && copyRefused(errno)) {
      static uint8_t buffer[32768];
      return copyThroughBuffer(from, to, count, copied, buffer, sizeof buffer);
    }
    if (n < 0) return failureFor(errno);
    if (n == 0) return 0;  // `from` has ended
    *copied += n;
    count -= n;
  }
  return 0;
}

int seek(Handle h, int64_t offset) {
  if (offset < 0) return kBadPosition;
  if (lseek(h, static_cast<off_t>(offset), SEEK_SET) < 0) return errno == EINVAL ? kBadPosition : failureFor(errno);
  return 0;
}

int length(Handle h, int64_t* out) {
  struct stat info;
  if (fstat(h, &info) != 0) {
    *out = 0;
    return failureFor(errno);
  }
  *out = info.st_size;
  return 0;
}

int removeMatching(const char* pattern, int* deleted) {
  *deleted = 0;
  DIR* dir = opendir(".");
  if (dir == nullptr) return failureFor(errno);
  int result = 0;
  while (const dirent* entry = readdir(dir)) {
    const char* name = entry->d_name;
    if (isDotEntry(name) || !matchesIgnoringCase(pattern, name)) continue;
    struct stat info;
    if (lstat(name, &info) != 0 || S_ISDIR(info.st_mode)) continue;
    if (unlink(name) != 0) {
      if (errno == ENOENT) continue;  // gone meanwhile
      result = errno == EPERM || errno == EACCES || errno == EROFS ? kAccessError : failureFor(errno);
      break;
    }
    ++*deleted;
  }
  closedir(dir);
  if (result != 0) return result;
  return *deleted == 0 ? kNotFound : 0;
}

int rename(const char* from, const char* to) {
  if (::rename(from, to) != 0) return failureFor(errno);
  return 0;
}

bool exists(const char* name) {
  struct stat info;
  if (stat(name, &info) == 0) return true;
  char found[256];
  return findIgnoringCase(name, found, sizeof found);
}

namespace {

bool copyPath(const char* from, char* out) {
  const size_t length = strlen(from);
  if (length > static_cast<size_t>(kLongestPath)) return false;
  memcpy(out, from, length + 1);
  return true;
}

}  // namespace

int openPath(const char* path, OpenKind kind, Handle* out) {
  *out = -1;
  const int flags = flagsFor(kind) | (kind == OpenKind::ReadExisting ? 0 : O_CREAT);
  const mode_t mode = kind == OpenKind::WriteExecutable ? 0777 : 0666;
  int fd = openEntry(path, flags, mode);
  if (fd < 0) return failureFor(errno);
  return takeOpened(fd, kind, out);
}

int removePath(const char* path) {
  if (unlink(path) != 0) return failureFor(errno);
  return 0;
}

bool findInFolder(const char* folder, const char* name, char* found) {
  DIR* dir = opendir(folder);
  if (dir == nullptr) return false;
  bool any = false;
  bool exact = false;
  while (const dirent* entry = readdir(dir)) {
    if (exact || !sameIgnoringCase(entry->d_name, name)) continue;
    exact = strcmp(entry->d_name, name) == 0;
    if (exact || !any || strcmp(entry->d_name, found) < 0) {
      strcpy(found, entry->d_name);  // d_name is shorter than a path
      any = true;
    }
  }
  closedir(dir);
  return any;
}

bool isFolder(const char* path) {
  struct stat info;
  return stat(path, &info) == 0 && S_ISDIR(info.st_mode);
}

bool sameFile(const char* a, const char* b) {
  struct stat first;
  struct stat second;
  return stat(a, &first) == 0 && stat(b, &second) == 0 && first.st_dev == second.st_dev &&
         first.st_ino == second.st_ino;
}

int makePrivateFolder(char* pattern) {
  if (mkdtemp(pattern) == nullptr) return failureFor(errno);
  return 0;
}

int removeFolder(const char* path) {
  if (rmdir(path) != 0) return failureFor(errno);
  return 0;
}

int programFolder(char* out) {
  char self[kLongestPath + 1];
  const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) return kNotFound;
  self[n] = '\0';
  char* slash = strrchr(self, '/');
  if (slash == nullptr) return kNotFound;
  *slash = '\0';
  if (!copyPath(self[0] == '\0' ? "/" : self, out)) return failures::kBadFileName;
  return 0;
}

PathKind pathKind(const char* path) {
  struct stat info;
  if (stat(path, &info) != 0) return PathKind::Missing;
  if (S_ISREG(info.st_mode)) return PathKind::File;
  if (S_ISDIR(info.st_mode)) return PathKind::Folder;
  if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode)) return PathKind::Device;
  if (S_ISFIFO(info.st_mode)) return PathKind::Fifo;
  return PathKind::Other;
}

int followLinks(const char* path, char* out) {
  constexpr int kMostLinks = 40;  // as the kernel allows on one path
  if (!copyPath(path, out)) return 64;
  for (int hop = 0; hop <= kMostLinks; ++hop) {
    struct stat info;
    if (lstat(out, &info) != 0 || !S_ISLNK(info.st_mode)) return 0;
    char target[kLongestPath + 1];
    const ssize_t n = readlink(out, target, sizeof target - 1);
    if (n <= 0) return failureFor(errno);
    target[n] = '\0';
    if (target[0] == '/') {
      strcpy(out, target);
      continue;
    }
    // Relative: from the folder that holds the link.
    char* slash = strrchr(out, '/');
    const size_t folder = slash == nullptr ? 0 : static_cast<size_t>(slash - out) + 1;
    if (folder + static_cast<size_t>(n) > static_cast<size_t>(kLongestPath)) return 64;
    memcpy(out + folder, target, static_cast<size_t>(n) + 1);
  }
  return 76;
}

int canWriteIn(const char* folder) {
  if (!isFolder(folder)) {
    struct stat info;
    return stat(folder, &info) != 0 ? failureFor(errno) : 76;
  }
  if (access(folder, W_OK | X_OK) != 0) return failureFor(errno);
  return 0;
}

void takeModeAndGroup(const char* model, const char* path) {
  struct stat info;
  if (stat(model, &info) != 0) return;
  // The group first: a change of group may clear the mode's set-group bit.
  if (chown(path, static_cast<uid_t>(-1), info.st_gid) != 0) {
    // Not a member of that group: the file keeps this user's.
  }
  chmod(path, info.st_mode & 0777);
}

}  // namespace osfiles
}  // namespace platform
