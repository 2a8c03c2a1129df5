// The process door: termination signals clean up, remove the registered
// files and end the process by the same signal. Each case runs in a child
// process so that the signal ends only the child.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "platform/hosted.h"
#include "platform/os_process.h"
#include "tests/runtime/runtime_support.h"

namespace {

void markCleanup() {
  const int fd = open("CLEANED", O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd >= 0) close(fd);
}

// Runs `child` in a child process; answers its wait status.
template <typename F>
int inChild(F child) {
  const pid_t pid = fork();
  if (pid == 0) {
    child();
    _exit(99);
  }
  int status = 0;
  EXPECT_EQ(waitpid(pid, &status, 0), pid);
  return status;
}

class Signals : public rtest::InTempDir {};

TEST_F(Signals, TerminationRemovesRegisteredFilesAndEndsBySignal) {
  for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
    SCOPED_TRACE(signal);
    rtest::writeFile("TMP3$$$$.$$$", "half written");
    rtest::writeFile("TMP$$$$$.$$$", "kept");
    rtest::writeFile("KEEP.TXT", "kept");
    const int status = inChild([signal] {
      platform::process::installSignalHandlers();
      platform::process::installSignalHandlers();  // twice does no harm
      platform::process::setSignalCleanup(markCleanup);
      platform::process::removeOnSignal("TMP3$$$$.$$$");
      platform::process::removeOnSignal("KEEP.TXT");
      platform::process::keepOnSignal("KEEP.TXT");
      raise(signal);
    });
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    EXPECT_EQ(WTERMSIG(status), signal);
    EXPECT_FALSE(rtest::fileExists("TMP3$$$$.$$$"));
    EXPECT_TRUE(rtest::fileExists("TMP$$$$$.$$$"));
    EXPECT_TRUE(rtest::fileExists("KEEP.TXT"));
    EXPECT_TRUE(rtest::fileExists("CLEANED"));
    unlink("CLEANED");
  }
}

TEST_F(Signals, AFileSizeLimitSignalIsIgnored) {
  const int status = inChild([] {
    platform::process::installSignalHandlers();
    raise(SIGXFSZ);
    _exit(0);
  });
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace

// Present only when the address sanitizer's run-time is linked in, whichever
// compiler built the program: found at run time, not by a compiler's macro.
extern "C" void __asan_init() __attribute__((weak));

namespace {

bool underAddressSanitizer() { return &__asan_init != nullptr; }

void (*handlerOf(int signal))(int) {
  struct sigaction current;
  sigaction(signal, nullptr, &current);
  return current.sa_handler;
}

// Under the sanitizer its own fatal-signal handlers must stay, or a crash
// ends with a bare signal and no report; otherwise ours take the fatal
// signals as they take the termination signals.
TEST_F(Signals, FatalSignalsAreLeftToTheAddressSanitizerOnly) {
  const int status = inChild([] {
    platform::process::installSignalHandlers();
    const bool ours = handlerOf(SIGSEGV) == handlerOf(SIGINT);
    _exit(ours == underAddressSanitizer() ? 1 : 0);
  });
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0) << (underAddressSanitizer() ? "sanitizer's SEGV handler replaced"
                                                                 : "fatal signals not handled");
}

TEST_F(Signals, FatalSignalsCleanUpThenTakeTheDefaultAction) {
  if (underAddressSanitizer()) GTEST_SKIP() << "the address sanitizer keeps the fatal signals";
  for (int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) {
    SCOPED_TRACE(signal);
    rtest::writeFile("TMP3$$$$.$$$", "half written");
    const int status = inChild([signal] {
      // No core files from these deliberate crashes.
      struct rlimit none = {0, 0};
      setrlimit(RLIMIT_CORE, &none);
      platform::process::installSignalHandlers();
      platform::process::setSignalCleanup(markCleanup);
      platform::process::removeOnSignal("TMP3$$$$.$$$");
      raise(signal);
    });
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    EXPECT_EQ(WTERMSIG(status), signal);
    EXPECT_TRUE(rtest::fileExists("CLEANED"));
    EXPECT_FALSE(rtest::fileExists("TMP3$$$$.$$$"));
    unlink("CLEANED");
  }
}

TEST(Clock, MillisecondsMoveForward) {
  const int64_t start = platform::process::milliseconds();
  usleep(20000);
  const int64_t later = platform::process::milliseconds();
  EXPECT_GE(later - start, 19);
}

}  // namespace
