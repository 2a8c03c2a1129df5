// The signal handlers and the end of the process.
//
// A termination signal (SIGINT, SIGTERM, SIGHUP, SIGQUIT) runs the
// registered cleanup (the terminal side restores the terminal), removes the
// files registered for removal and then ends the process by the same
// signal, so the shell sees 128 + the signal. A fatal signal does the same
// and then takes its default action (a core where the system keeps one).
// Everything the handler touches is async-signal-safe: plain flags and
// fixed arrays, unlink, sigaction, sigprocmask and raise.
#include "platform/os_process.h"

#include <signal.h>
#include <string.h>
#include <unistd.h>

namespace platform {
namespace process {

namespace {

// The address sanitizer reports crashes through its own handlers for the
// fatal signals; built with it, those are left to it.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kHandleFatalSignals = false;
#else
constexpr bool kHandleFatalSignals = true;
#endif

constexpr int kRemovalSlots = 4;
constexpr int kNameRoom = 64;

const int kTerminationSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
const int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

struct RemovalSlot {
  volatile sig_atomic_t used;
  char name[kNameRoom];
};

struct SignalState {
  bool installed;
  SignalCleanup volatile cleanup;
  volatile sig_atomic_t ending;  // a handler already runs
  RemovalSlot removals[kRemovalSlots];
};

SignalState signals;

void endBySignal(int signal) {
  // A second signal while cleaning up goes straight to the default action.
  if (signals.ending == 0) {
    signals.ending = 1;
    const SignalCleanup cleanup = signals.cleanup;
    if (cleanup != nullptr) cleanup();
    for (const RemovalSlot& slot : signals.removals) {
      if (slot.used != 0) unlink(slot.name);
    }
  }
  struct sigaction action;
  memset(&action, 0, sizeof action);
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal);
  sigprocmask(SIG_UNBLOCK, &only, nullptr);
  raise(signal);
}

void install(int signal, void (*handler)(int)) {
  struct sigaction action;
  memset(&action, 0, sizeof action);
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  for (int s : kTerminationSignals) sigaddset(&action.sa_mask, s);
  sigaction(signal, &action, nullptr);
}

bool fits(const char* name) { return strlen(name) < static_cast<size_t>(kNameRoom); }

}  // namespace

void installSignalHandlers() {
  if (signals.installed) return;
  signals.installed = true;
  for (int s : kTerminationSignals) install(s, endBySignal);
  if (kHandleFatalSignals) {
    for (int s : kFatalSignals) install(s, endBySignal);
  }
  install(SIGXFSZ, SIG_IGN);
}

void removeOnSignal(const char* name) {
  if (!fits(name)) return;
  for (RemovalSlot& slot : signals.removals) {
    if (slot.used != 0 && strcmp(slot.name, name) == 0) return;
  }
  for (RemovalSlot& slot : signals.removals) {
    if (slot.used != 0) continue;
    strcpy(slot.name, name);
    slot.used = 1;  // only now may a handler look at the name
    return;
  }
}

void keepOnSignal(const char* name) {
  for (RemovalSlot& slot : signals.removals) {
    if (slot.used != 0 && strcmp(slot.name, name) == 0) slot.used = 0;
  }
}

void setSignalCleanup(SignalCleanup cleanup) { signals.cleanup = cleanup; }

void exitProcess(int status) { _exit(status); }

}  // namespace process
}  // namespace platform
