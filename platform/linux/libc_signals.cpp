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
  .global lst_signal_return
  .hidden lst_signal_return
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

// As in other C libraries, only the kernel's word of the masks is read and
// written; the rest of a sigset_t is left as it is.
int sigaction(int signal, const struct sigaction* __restrict action, struct sigaction* __restrict old) {
  KernelAction given;
  if (action != nullptr) {
    given = KernelAction{action->sa_handler, static_cast<unsigned long>(action->sa_flags) | kRestorer,
                         lst_signal_return, maskWord(&action->sa_mask)};
  }
  KernelAction before;
  const long result = platform::kernel::call(SYS_rt_sigaction, signal,
                                             reinterpret_cast<long>(action != nullptr ? &given : nullptr),
                                             reinterpret_cast<long>(old != nullptr ? &before : nullptr), kMaskBytes);
  if (result == 0 && old != nullptr) {
    old->sa_handler = before.handler;
    old->sa_flags = static_cast<int>(before.flags & ~kRestorer);
    memcpy(&old->sa_mask, &before.mask, sizeof before.mask);
  }
  return static_cast<int>(platform::kernel::settle(result));
}

void (*signal(int number, void (*handler)(int)))(int) {
  const KernelAction given{handler, SA_RESTART | kRestorer, lst_signal_return, 0};
  KernelAction before;
  if (callSettled(SYS_rt_sigaction, number, &given, &before, kMaskBytes) != 0) return SIG_ERR;
  return before.handler;
}

int sigprocmask(int how, const sigset_t* __restrict set, sigset_t* __restrict old) {
  return static_cast<int>(callSettled(SYS_rt_sigprocmask, how, set, old, kMaskBytes));
}

int raise(int signal) {
  const long thread = platform::kernel::call(SYS_gettid);
  return static_cast<int>(callSettled(SYS_tkill, thread, signal));
}

}  // extern "C"
