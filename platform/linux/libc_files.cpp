// The C library's file calls that the POSIX and terminal sides make, each
// one system call (x86-64 Linux numbers; the structures of the C library's
// headers are the kernel's own on this machine).
#include <fcntl.h>
#include <poll.h>
#include <stdarg.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <termios.h>
#include <unistd.h>

#include "system_calls.h"

using platform::kernel::callSettled;

extern "C" {

int open(const char* path, int flags, ...) {
  mode_t mode = 0;
  if ((flags & (O_CREAT | O_TMPFILE)) != 0) {
    va_list arguments;
    va_start(arguments, flags);
    mode = va_arg(arguments, mode_t);
    va_end(arguments);
  }
  return static_cast<int>(callSettled(SYS_open, path, flags, mode));
}

int close(int fd) { return static_cast<int>(callSettled(SYS_close, fd)); }

ssize_t read(int fd, void* into, size_t count) { return callSettled(SYS_read, fd, into, count); }

ssize_t write(int fd, const void* bytes, size_t count) { return callSettled(SYS_write, fd, bytes, count); }

off_t lseek(int fd, off_t offset, int whence) { return callSettled(SYS_lseek, fd, offset, whence); }

int fstat(int fd, struct stat* info) { return static_cast<int>(callSettled(SYS_fstat, fd, info)); }

int stat(const char* __restrict path, struct stat* __restrict info) {
  return static_cast<int>(callSettled(SYS_stat, path, info));
}

int lstat(const char* __restrict path, struct stat* __restrict info) {
  return static_cast<int>(callSettled(SYS_lstat, path, info));
}

int unlink(const char* path) { return static_cast<int>(callSettled(SYS_unlink, path)); }

int rmdir(const char* path) { return static_cast<int>(callSettled(SYS_rmdir, path)); }

int rename(const char* from, const char* to) { return static_cast<int>(callSettled(SYS_rename, from, to)); }

int fchmod(int fd, mode_t mode) { return static_cast<int>(callSettled(SYS_fchmod, fd, mode)); }

mode_t umask(mode_t mask) { return static_cast<mode_t>(callSettled(SYS_umask, mask)); }

ssize_t copy_file_range(int from, off_t* fromOffset, int to, off_t* toOffset, size_t count, unsigned flags) {
  return callSettled(SYS_copy_file_range, from, fromOffset, to, toOffset, count, flags);
}

int fcntl(int fd, int command, ...) {
  va_list arguments;
  va_start(arguments, command);
  const long argument = va_arg(arguments, long);
  va_end(arguments);
  return static_cast<int>(callSettled(SYS_fcntl, fd, command, argument));
}

int pipe(int fds[2]) { return static_cast<int>(callSettled(SYS_pipe, fds)); }

int poll(struct pollfd* fds, nfds_t count, int timeoutMs) {
  return static_cast<int>(callSettled(SYS_poll, fds, count, timeoutMs));
}

int ioctl(int fd, int request, ...) {
  va_list arguments;
  va_start(arguments, request);
  void* argument = va_arg(arguments, void*);
  va_end(arguments);
  return static_cast<int>(callSettled(SYS_ioctl, fd, request, argument));
}

int isatty(int fd) {
  struct winsize size;
  return callSettled(SYS_ioctl, fd, TIOCGWINSZ, &size) == 0 ? 1 : 0;
}

int tcgetattr(int fd, struct termios* settings) {
  return static_cast<int>(callSettled(SYS_ioctl, fd, TCGETS, settings));
}

int tcsetattr(int fd, int when, const struct termios* settings) {
  if (when < TCSANOW || when > TCSAFLUSH) {
    errno = EINVAL;
    return -1;
  }
  return static_cast<int>(callSettled(SYS_ioctl, fd, TCSETS + when, settings));
}

}  // extern "C"
