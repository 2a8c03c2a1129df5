// The C library's signal calls that the POSIX and terminal sides make.
//
// The kernel's sigaction record is not the C library's: its mask is one
// word (the first word of sigset_t) and it needs a return path, the
// rt_sigreturn call below, which every handler returns through.
#include <signal.h>
#include <string.h>
#include <sys/syscall.h>

#include "system_calls.h"

using platform::kernel::callSettled;

namespace {

constexpr unsigned long kRestorer = 0x04000000;  // SA_RESTORER: the return path is given
constexpr long kMaskBytes = 8;                   // the kernel's signal set: 64 signals

struct KernelAction {
  void (*handler)(int);
  unsigned long flags;
  void (*restorer)();
  unsigned long mask;
};

unsigned long maskWord(const sigset_t* set) {
  unsigned long word;
  memcpy(&word, set, sizeof word);
  return word;
}

}  // namespace

extern "C" {

void lst_signal_return();

__asm__(R"(
  .text
  .type lst_signal_return, @function
lst_signal_return:
  mov $15, %eax
  syscall
  .size lst_signal_return, . - lst_signal_return
)");

int sigemptyset(sigset_t* set) {
  memset(set, 0, sizeof *set);
  return 0;
}

int sigaddset(sigset_t* set, int signal) {
  if (signal < 1 || signal > 64) {
    errno = EINVAL;
    return -1;
  }
  unsigned long word = maskWord(set) | 1UL << (signal - 1);
  memcpy(set, &word, sizeof word);
  return 0;
}

int sigaction(int signal, const struct sigaction* __restrict action, struct sigaction* __restrict old) {
  KernelAction given{};
  if (action != nullptr) {
    given.handler = action->sa_handler;
    given.flags = static_cast<unsigned long>(action->sa_flags) | kRestorer;
    given.restorer = lst_signal_return;
    given.mask = maskWord(&action->sa_mask);
  }
  KernelAction before{};
  if (callSettled(SYS_rt_sigaction, signal, action != nullptr ? &given : nullptr, &before, kMaskBytes) != 0) {
    return -1;
  }
  if (old != nullptr) {
    memset(old, 0, sizeof *old);
    old->sa_handler = before.handler;
    old->sa_flags = static_cast<int>(before.flags & ~kRestorer);
    memcpy(&old->sa_mask, &before.mask, sizeof before.mask);
  }
  return 0;
}

void (*signal(int number, void (*handler)(int)))(int) {
  struct sigaction action;
  memset(&action, 0, sizeof action);
  action.sa_handler = handler;
  action.sa_flags = SA_RESTART;
  struct sigaction old;
  if (sigaction(number, &action, &old) != 0) return SIG_ERR;
  return old.sa_handler;
}

int sigprocmask(int how, const sigset_t* __restrict set, sigset_t* __restrict old) {
  unsigned long word = set != nullptr ? maskWord(set) : 0;
  unsigned long before = 0;
  if (callSettled(SYS_rt_sigprocmask, how, set != nullptr ? &word : nullptr, &before, kMaskBytes) != 0) return -1;
  if (old != nullptr) {
    memset(old, 0, sizeof *old);
    memcpy(old, &before, sizeof before);
  }
  return 0;
}

int raise(int signal) {
  const long thread = platform::kernel::call(SYS_gettid);
  return static_cast<int>(callSettled(SYS_tkill, thread, signal));
}

}  // extern "C"
