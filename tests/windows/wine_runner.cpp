/*
 * Runs a batch file under wine cmd in a detached tmux session on its own socket, then polls until
 * that session is gone. Each tmux call goes through run, which forks and waits; a nonzero answer
 * means the session did not start, or has ended. Wine's exit status cannot come back that way, so
 * the session's shell writes it to a file that is read after the polling loop.
 */
#include "wine_runner.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

namespace winetest {

namespace fs = std::filesystem;

namespace {

// Runs a program with these arguments, its output into `output` (or
// nowhere); answers its exit status, -1 when it could not run.
int run(const std::vector<std::string>& arguments, std::string* output = nullptr) {
  int pipeEnds[2] = {-1, -1};
  if (output != nullptr && pipe(pipeEnds) != 0) return -1;
  const pid_t pid = fork();
  if (pid == 0) {
    const int nothing = open("/dev/null", O_RDWR);
    dup2(nothing, 0);
    dup2(output != nullptr ? pipeEnds[1] : nothing, 1);
    dup2(output != nullptr ? pipeEnds[1] : nothing, 2);
    std::vector<char*> argv;
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    // _exit skips the exit handlers and stdio buffers copied from the parent. The caller sees 127
    // as an ordinary nonzero status.
    _exit(127);
  }
  if (output != nullptr) {
    // While the parent holds its write end, read never reports end of file. The pipe is drained
    // before waitpid because a child blocked on a full pipe would never exit.
    close(pipeEnds[1]);
    char buffer[4096];
    ssize_t got;
    while ((got = read(pipeEnds[0], buffer, sizeof buffer)) > 0) output->append(buffer, static_cast<size_t>(got));
    close(pipeEnds[0]);
  }
  if (pid < 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

std::string findProgram(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::stringstream folders(path != nullptr ? path : "/usr/bin:/bin");
  std::string folder;
  while (std::getline(folders, folder, ':')) {
    // An empty entry on PATH stands for the current directory.
    const fs::path candidate = fs::path(folder.empty() ? "." : folder) / name;
    if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
  }
  return "";
}

std::string shellQuoted(const std::string& text) {
  std::string quoted = "'";
  // A quote inside the text closes the string, adds an escaped quote and opens it again: it's
  // becomes 'it'\''s'.
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

WineResult runBatchInWine(const std::string& prefix, const std::string& folder, const std::string& batchName,
                          int timeoutSeconds, WindowSize window) {
  WineResult result;
  const std::string socket = folder + "/tmux.socket";
  // The shell writes $? here after the whole && chain, so a failed cd also leaves a nonzero
  // status.
  const std::string statusFile = folder + "/WINE.STATUS";
  // No display: Wine stays in the terminal; mono and gecko are never asked for.
  const std::string command = "cd " + shellQuoted(folder) + " && env -u DISPLAY -u WAYLAND_DISPLAY WINEPREFIX=" +
                              shellQuoted(prefix) +
                              " WINEARCH=win32 WINEDEBUG=-all WINEDLLOVERRIDES='mscoree,mshtml=' wine cmd /c " +
                              batchName + "; echo $? >" + shellQuoted(statusFile);
  if (run({"tmux", "-S", socket, "-f", "/dev/null", "new-session", "-d", "-s", "wine", "-x",
           std::to_string(window.columns), "-y", std::to_string(window.rows), command}) != 0) {
    result.problem = "tmux could not start a session";
    return result;
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
  while (run({"tmux", "-S", socket, "has-session", "-t", "wine"}) == 0) {
    if (std::chrono::steady_clock::now() >= deadline) {
      std::string screen;
      // The pane must be read before kill-server, which discards its text.
      run({"tmux", "-S", socket, "capture-pane", "-p", "-t", "wine"}, &screen);
      run({"tmux", "-S", socket, "kill-server"});
      result.problem = "Wine did not end within " + std::to_string(timeoutSeconds) + " s; the window showed:\n" + screen;
      return result;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  std::ifstream status(statusFile);
  int code = -1;
  // A missing or empty file leaves code at -1, so it counts as a failure.
  if (!(status >> code) || code != 0) {
    result.problem = "wine cmd ended with status " + std::to_string(code);
    return result;
  }
  result.finished = true;
  return result;
}

}  // namespace winetest
