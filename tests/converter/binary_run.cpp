#include "binary_run.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

namespace convtest {

std::string converterPath() { return std::string(LST_BIN_DIR) + "/LSTWRAP"; }

namespace {
std::string programPath;
}

void useProgram(const std::string& path) { programPath = path; }

Child::Child(const std::vector<std::string>& arguments, const std::function<void()>& inChild, Input input) {
  int fds[2];
  if (pipe(fds) != 0) return;
  int errs[2];
  if (pipe(errs) != 0) return;
  int keys[2] = {-1, -1};
  if (input == Input::Held && pipe(keys) != 0) return;
  std::string program = programPath.empty() ? converterPath() : programPath;
  std::vector<std::string> args = {program};
  args.insert(args.end(), arguments.begin(), arguments.end());
  pid_ = fork();
  if (pid_ == 0) {
    int in = input == Input::Held ? keys[0] : open("/dev/null", O_RDONLY);
    dup2(in, 0);
    if (keys[1] >= 0) close(keys[1]);
    dup2(fds[1], 1);
    dup2(errs[1], 2);
    close(fds[0]);
    close(fds[1]);
    close(errs[0]);
    close(errs[1]);
    if (inChild) inChild();
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  close(fds[1]);
  close(errs[1]);
  out_ = fds[0];
  err_ = errs[0];
  if (keys[0] >= 0) close(keys[0]);
  in_ = keys[1];
}

void Child::closeInput() {
  if (in_ >= 0) close(in_);
  in_ = -1;
}

Child::~Child() {
  if (pid_ > 0 && !reaped_) {
    kill(pid_, SIGKILL);
    waitpid(pid_, &waitStatus_, 0);
  }
  if (out_ >= 0) close(out_);
  if (err_ >= 0) close(err_);
  closeInput();
}

bool Child::running() {
  if (reaped_) return false;
  if (waitpid(pid_, &waitStatus_, WNOHANG) == pid_) reaped_ = true;
  return !reaped_;
}

void Child::drain(int timeoutMs) {
  struct pollfd p[2] = {{out_, POLLIN, 0}, {err_, POLLIN, 0}};
  if (poll(p, 2, timeoutMs) <= 0) return;
  int* fds[2] = {&out_, &err_};
  std::string* into[2] = {&output_, &errors_};
  for (int i = 0; i < 2; ++i) {
    if (*fds[i] < 0 || p[i].revents == 0) continue;
    char bytes[65536];
    ssize_t got = read(*fds[i], bytes, sizeof bytes);
    if (got > 0) {
      into[i]->append(bytes, static_cast<size_t>(got));
    } else {
      close(*fds[i]);
      *fds[i] = -1;
    }
  }
}

Ended Child::wait(int timeoutMs) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while ((out_ >= 0 || err_ >= 0) && std::chrono::steady_clock::now() < deadline) drain(100);
  while (running() && std::chrono::steady_clock::now() < deadline) usleep(1000);
  Ended e;
  if (!reaped_) {
    kill(pid_, SIGKILL);
    waitpid(pid_, &waitStatus_, 0);
    reaped_ = true;
    e.output = output_ + "\n[killed: did not end in time]";
    return e;
  }
  if (WIFEXITED(waitStatus_)) e.status = WEXITSTATUS(waitStatus_);
  if (WIFSIGNALED(waitStatus_)) e.signal = WTERMSIG(waitStatus_);
  e.output = output_;
  e.errors = errors_;
  return e;
}

Ended runBinary(const std::vector<std::string>& arguments, const std::function<void()>& inChild) {
  Child child(arguments, inChild);
  return child.wait();
}

}  // namespace convtest
