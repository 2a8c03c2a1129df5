// Running the built LSTWRAP (or another program of the build) as its own
// process in the current folder, with standard input from /dev/null and
// standard output and standard error into pipes (not terminals), so its
// final screen arrives as text and its reason line apart from it.
#pragma once
#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

namespace convtest {

struct Ended {
  int status = -1;  // exit status, -1 when a signal ended it
  int signal = 0;   // the signal that ended it, 0 when it exited
  std::string output;  // standard output
  std::string errors;  // standard error
};

// Standard input: /dev/null (every key wait returns at once), or a pipe the
// test holds open, so that a key wait lasts until the test closes it.
enum class Input { Closed, Held };

class Child {
 public:
  // `inChild` runs in the child before the program starts (limits, signals).
  Child(const std::vector<std::string>& arguments, const std::function<void()>& inChild = {},
        Input input = Input::Closed);
  ~Child();  // a child still running is killed
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  pid_t pid() const { return pid_; }
  bool running();
  // Held input: ends it, as a closed terminal would.
  void closeInput();
  // Waits at most `timeoutMs` for the end and collects the output.
  Ended wait(int timeoutMs = 120000);

 private:
  void drain(int timeoutMs);
  pid_t pid_ = -1;
  int out_ = -1;
  int err_ = -1;
  int in_ = -1;
  bool reaped_ = false;
  int waitStatus_ = 0;
  std::string output_;
  std::string errors_;
};

std::string converterPath();

// The program to run: LSTWRAP unless set (an empty path: LSTWRAP again).
void useProgram(const std::string& path);

// Runs LSTWRAP with these arguments to its end.
Ended runBinary(const std::vector<std::string>& arguments, const std::function<void()>& inChild = {});

}  // namespace convtest
