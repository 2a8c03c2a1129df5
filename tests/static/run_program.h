// Runs a program in a folder with standard input and output that are not a
// terminal, and gives back what it wrote and how it ended. Every run is
// bounded: a program that does not end in time is killed.
#pragma once
#include <chrono>
#include <string>

namespace staticcheck {

struct RunResult {
  bool started = false;
  bool timedOut = false;
  bool exited = false;  // ended by exit (not by a signal)
  int exitStatus = -1;
  int signal = 0;
  std::string output;   // standard output
  std::string errors;   // standard error
};

// `input` is fed to standard input, which is then closed.
RunResult runInFolder(const std::string& program, const std::string& folder, const std::string& input,
                      std::chrono::milliseconds limit);

}  // namespace staticcheck
