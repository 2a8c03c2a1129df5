// The signal handlers and the end of the process for the static viewer
// programs, by system calls.
//
// A termination signal (SIGINT, SIGTERM, SIGHUP, SIGQUIT) or a fatal one
// (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT) runs the registered cleanup
// (the terminal side restores the terminal), then the signal's default
// action ends the process, so the shell sees 128 + the signal. SIGXFSZ is
// ignored, so a file size limit is a failed write. The viewer registers no
// files for removal and writes no note, so neither is kept here.
#include <signal.h>
#include <sys/syscall.h>

#include "platform/hosted.h"
#include "platform/os_process.h"
#include "system_calls.h"

extern "C" void lst_signal_return();  // libc_signals.cpp

namespace platform {
namespace process {

namespace {

constexpr unsigned long kRestorer = 0x04000000;  // SA_RESTORER
constexpr long kMaskBytes = 8;

struct KernelAction {
  void (*handler)(int);
  unsigned long flags;
  void (*restorer)();
  unsigned long mask;
};

constexpr unsigned long bit(int signal) { return 1UL << (signal - 1); }

constexpr unsigned long kTerminationMask = bit(SIGINT) | bit(SIGTERM) | bit(SIGHUP) | bit(SIGQUIT);
const unsigned char kHandledSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

struct SignalState {
  bool installed;
  SignalCleanup volatile cleanup;
  volatile sig_atomic_t ending;  // a handler already runs
};

SignalState signals;

void setAction(int signal, void (*handler)(int), unsigned long mask) {
  const KernelAction action{handler, kRestorer, lst_signal_return, mask};
  kernel::call(SYS_rt_sigaction, signal, reinterpret_cast<long>(&action), 0, kMaskBytes);
}

void endBySignal(int signal) {
  // A second signal while cleaning up goes straight to the default action.
  if (signals.ending == 0) {
    signals.ending = 1;
    const SignalCleanup cleanup = signals.cleanup;
    if (cleanup != nullptr) cleanup();
  }
  setAction(signal, SIG_DFL, 0);
  const unsigned long only = bit(signal);
  kernel::call(SYS_rt_sigprocmask, SIG_UNBLOCK, reinterpret_cast<long>(&only), 0, kMaskBytes);
  kernel::call(SYS_tkill, kernel::call(SYS_gettid), signal);
}

}  // namespace

void installSignalHandlers() {
  if (signals.installed) return;
  signals.installed = true;
  for (int s : kHandledSignals) setAction(s, endBySignal, kTerminationMask);
  setAction(SIGXFSZ, SIG_IGN, 0);
}

void setSignalCleanup(SignalCleanup cleanup) { signals.cleanup = cleanup; }

void exitProcess(int status) {
  for (;;) kernel::call(SYS_exit_group, status);
}

}  // namespace process
}  // namespace platform
