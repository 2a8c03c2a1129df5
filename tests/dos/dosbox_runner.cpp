/*
 * Finds DOSBox and runs one batch file in it as a child process. runBatchInDosBox writes a
 * configuration whose autoexec section mounts the folder and calls the batch, forks, and polls the
 * child until it ends or the deadline passes. A failure comes back as text in the result, with
 * DOSBox's log where it was started, and no exception is thrown for it here.
 */
#include "dosbox_runner.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace dostest {

namespace fs = std::filesystem;

std::string findDosBox() {
  const char* path = std::getenv("PATH");
  std::stringstream folders(path != nullptr ? path : "/usr/bin:/bin");
  std::string folder;
  while (std::getline(folders, folder, ':')) {
    // An empty entry in PATH means the current folder.
    const fs::path candidate = fs::path(folder.empty() ? "." : folder) / "dosbox";
    if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
  }
  return "";
}

namespace {

// cycles=max lets the emulated 386 run as fast as the host allows; the
// screens do not depend on speed.
std::string configuration(const std::string& folder, const std::string& batchName) {
  // Without "call" the batch would not return to these lines, "exit" would not be reached, and
  // DOSBox would run on until the deadline.
  return "[sdl]\nfullscreen=false\noutput=surface\n"
         "[dosbox]\nmachine=svga_s3\nmemsize=16\n"
         "[cpu]\ncore=normal\ncputype=386\ncycles=max\n"
         "[mixer]\nnosound=true\n"
         "[speaker]\npcspeaker=false\n"
         "[autoexec]\nmount c \"" + folder + "\"\nc:\ncall " + batchName + "\nexit\n";
}

std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

DosBoxResult runBatchInDosBox(const std::string& dosbox, const std::string& folder, const std::string& batchName,
                              int timeoutSeconds) {
  DosBoxResult result;
  const std::string confPath = folder + "/DOSBOX.CNF";
  const std::string logPath = folder + "/DOSBOX.LOG";
  {
    // The inner block closes the stream, so the configuration is complete on disk before DOSBox
    // starts.
    std::ofstream conf(confPath, std::ios::binary | std::ios::trunc);
    conf << configuration(folder, batchName);
  }
  pid_t pid = fork();
  if (pid == 0) {
    int nothing = open("/dev/null", O_RDONLY);
    int log = open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (nothing >= 0) dup2(nothing, 0);
    if (log >= 0) {
      dup2(log, 1);
      dup2(log, 2);
    }
    // Set in the child alone; the test's own environment stays as it was.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("HOME", folder.c_str(), 1);
    execl(dosbox.c_str(), dosbox.c_str(), "-conf", confPath.c_str(), "-noconsole", static_cast<char*>(nullptr));
    // Reached only when execl fails. _exit skips the exit handlers and stream buffers copied from
    // the parent, which then sees status 127.
    _exit(127);
  }
  if (pid < 0) {
    result.problem = "cannot start DOSBox";
    return result;
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
  int status = 0;
  for (;;) {
    // WNOHANG returns at once while the child runs; a blocking wait could not keep the deadline.
    const pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) break;
    if (done < 0 || std::chrono::steady_clock::now() >= deadline) {
      kill(pid, SIGKILL);
      // Collects the killed child, so that no zombie process stays behind.
      waitpid(pid, &status, 0);
      result.problem = "DOSBox did not end within " + std::to_string(timeoutSeconds) + " s; its output:\n" +
                       readAll(logPath);
      return result;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    // -1 stands for an end by a signal, which has no exit status.
    result.problem = "DOSBox ended with status " + std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1) +
                     "; its output:\n" + readAll(logPath);
    return result;
  }
  result.finished = true;
  return result;
}

}  // namespace dostest
