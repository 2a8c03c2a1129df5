// The signal handlers and the end of the process.
//
// A termination signal (SIGINT, SIGTERM, SIGHUP, SIGQUIT) runs the
// registered cleanup (the terminal side restores the terminal), removes the
// files registered for removal and then ends the process by the same
// signal, so the shell sees 128 + the signal. A fatal signal does the same
// and then takes its default action (a core where the system keeps one).
// Everything the handler touches is async-signal-safe: plain flags and
// fixed arrays, unlink, sigaction, sigprocmask and raise.
#include "platform/hosted.h"
#include "platform/os_process.h"
#include "platform/posix/line_in_place.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <string.h>
#include <unistd.h>

namespace platform {
namespace process {

namespace {

// The address sanitizer reports crashes through its own handlers for the
// fatal signals (and a fuzzer behind it needs them); built with it, those
// are left to it. GCC says so with __SANITIZE_ADDRESS__, clang only through
// __has_feature.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LST_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define LST_ADDRESS_SANITIZER 1
#endif
#if defined(LST_ADDRESS_SANITIZER)
constexpr bool kHandleFatalSignals = false;
#else
constexpr bool kHandleFatalSignals = true;
#endif

constexpr int kRemovalSlots = 8;
constexpr int kNameRoom = 4096;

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

// "<program>: ended by signal N; the output was (not) written", built by hand
// (nothing else is safe in a handler).
struct SignalNote {
  char program[32];
  volatile sig_atomic_t set;
  volatile sig_atomic_t outputWritten;
};

SignalNote note;

// Standard error's line is a progress line, which the note replaces.
volatile sig_atomic_t errorLineInPlace = 0;

void append(char* line, size_t& length, const char* text) {
  for (; *text != '\0'; ++text) line[length++] = *text;
}

void writeSignalNote(int signal) {
  if (note.set == 0) return;
  char line[128];
  size_t length = 0;
  if (errorLineInPlace != 0) append(line, length, "\r\x1b[K");
  append(line, length, note.program);
  append(line, length, ": ended by signal ");
  char digits[12];
  int count = 0;
  for (int value = signal; value > 0 || count == 0; value /= 10) digits[count++] = static_cast<char>('0' + value % 10);
  while (count > 0) line[length++] = digits[--count];
  append(line, length, note.outputWritten != 0 ? "; the output was written\n" : "; the output was not written\n");
  ssize_t ignored = write(2, line, length);
  (void)ignored;
}

void endBySignal(int signal) {
  // A second signal while cleaning up goes straight to the default action.
  if (signals.ending == 0) {
    signals.ending = 1;
    const SignalCleanup cleanup = signals.cleanup;
    if (cleanup != nullptr) cleanup();
    for (const RemovalSlot& slot : signals.removals) {
      if (slot.used != 0) unlink(slot.name);
    }
    // Folders last, once the files in them are gone.
    for (const RemovalSlot& slot : signals.removals) {
      if (slot.used != 0) rmdir(slot.name);
    }
    writeSignalNote(signal);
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

void noteErrorLineInPlace(bool inPlace) { errorLineInPlace = inPlace ? 1 : 0; }

void writeStream(Stream stream, const uint8_t* bytes, int64_t count) {
  const int fd = stream == Stream::Output ? 1 : 2;
  while (count > 0) {
    const ssize_t n = ::write(fd, bytes, static_cast<size_t>(count));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    bytes += n;
    count -= n;
  }
}

bool streamIsTerminal(Stream stream) {
  return isatty(stream == Stream::Output ? 1 : 2) == 1;
}

void noteSignalEnds(const char* program) {
  note.set = 0;
  size_t i = 0;
  for (; program[i] != '\0' && i + 1 < sizeof note.program; ++i) note.program[i] = program[i];
  note.program[i] = '\0';
  note.set = 1;
}

void noteOutputWritten() { note.outputWritten = 1; }

void ensureStandardStreams() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // The lowest free number is `fd` itself.
    const int opened = open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
    if (opened >= 0 && opened != fd) close(opened);
  }
}

void exitProcess(int status) { _exit(status); }

}  // namespace process
}  // namespace platform
