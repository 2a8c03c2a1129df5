// The C library's file, terminal and poll calls that the POSIX and terminal
// sides make, each one system call (x86-64 Linux numbers; the structures
// of the C library's headers are the kernel's own on this machine).
//
// Most are the system call itself: the arguments are already in the
// registers the kernel reads them from (variadic ones too), so each entry
// only names its call and goes to one shared tail, which turns a failure
// into -1 and errno. Each entry has a section of its own, so the link
// keeps only those called.
#include <errno.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <termios.h>
#include <unistd.h>

#include "system_calls.h"

using platform::kernel::callSettled;

#define LST_TEXT(x) #x
#define LST_NUMBER(x) LST_TEXT(x)
#define LST_SYSTEM_CALL(name, number)                     \
  ".section .text." #name ",\"ax\",@progbits\n"          \
  ".global " #name "\n"                                   \
  ".type " #name ", @function\n" #name ":\n"             \
  "  mov $" LST_NUMBER(number) ", %eax\n"                 \
  "  jmp lst_system_call\n"                               \
  ".size " #name ", . - " #name "\n"

// The kernel takes a fourth argument in r10 where a call passes it in rcx;
// it answers -4095 .. -1 for -errno.
__asm__(R"(
  .section .text.lst_system_call, "ax", @progbits
  .type lst_system_call, @function
lst_system_call:
  mov %rcx, %r10
  syscall
  cmp $-4095, %rax
  jae 1f
  ret
1:
  neg %eax
  mov %eax, lst_errno(%rip)
  or $-1, %rax
  ret
  .size lst_system_call, . - lst_system_call
)"
        LST_SYSTEM_CALL(open, SYS_open)
        LST_SYSTEM_CALL(close, SYS_close)
        LST_SYSTEM_CALL(read, SYS_read)
        LST_SYSTEM_CALL(write, SYS_write)
        LST_SYSTEM_CALL(lseek, SYS_lseek)
        LST_SYSTEM_CALL(fstat, SYS_fstat)
        LST_SYSTEM_CALL(stat, SYS_stat)
        LST_SYSTEM_CALL(lstat, SYS_lstat)
        LST_SYSTEM_CALL(unlink, SYS_unlink)
        LST_SYSTEM_CALL(rmdir, SYS_rmdir)
        LST_SYSTEM_CALL(rename, SYS_rename)
        LST_SYSTEM_CALL(fchmod, SYS_fchmod)
        LST_SYSTEM_CALL(umask, SYS_umask)
        LST_SYSTEM_CALL(copy_file_range, SYS_copy_file_range)
        LST_SYSTEM_CALL(fcntl, SYS_fcntl)
        LST_SYSTEM_CALL(pipe, SYS_pipe)
        LST_SYSTEM_CALL(poll, SYS_poll)
        LST_SYSTEM_CALL(ioctl, SYS_ioctl)
        LST_SYSTEM_CALL(clock_gettime, SYS_clock_gettime)
        "  .text\n");

extern "C" {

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
