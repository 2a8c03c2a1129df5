// The program's entry, its environment and its end, in place of the C
// library's start-up: the kernel leaves argc, argv and the environment on
// the stack; main's answer is the exit status.
#include <errno.h>
#include <stdlib.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "system_calls.h"

// The program's main, under a name C++ lets this file call.
extern "C" int lst_main(int argc, char** argv) __asm__("main");

extern "C" {

char** environ;

// errno; the system call entries of libc_files.cpp set it too.
__attribute__((visibility("hidden"))) int lst_errno;

int* __errno_location() { return &lst_errno; }

[[noreturn]] void _exit(int status) {
  for (;;) platform::kernel::call(SYS_exit_group, status);
}

[[noreturn]] void exit(int status) { _exit(status); }

[[noreturn]] __attribute__((used)) void lst_start(long* stack) {
  const int argc = static_cast<int>(stack[0]);
  char** argv = reinterpret_cast<char**>(stack + 1);
  environ = argv + argc + 1;
  _exit(lst_main(argc, argv));
}

char* getenv(const char* name) {
  size_t length = 0;
  while (name[length] != '\0' && name[length] != '=') ++length;
  if (length == 0 || name[length] != '\0') return nullptr;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const char* text = *entry;
    size_t i = 0;
    while (i < length && text[i] == name[i]) ++i;
    if (i == length && text[i] == '=') return const_cast<char*>(text + length + 1);
  }
  return nullptr;
}

}  // extern "C"

// The stack pointer at entry points at argc; the call wants it 16-byte aligned.
__asm__(R"(
  .text
  .global _start
  .type _start, @function
_start:
  xor %ebp, %ebp
  mov %rsp, %rdi
  and $-16, %rsp
  call lst_start
  hlt
  .size _start, . - _start
)");
