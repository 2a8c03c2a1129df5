// Runs a batch file under Wine's command interpreter in a tmux window of a
// private tmux server, 80 x 25 unless asked otherwise: Wine gives a console program a console
// only on a terminal, and a headless machine has no other. The Wine prefix
// is private to the test run (tests/windows/wine_prefix.sh makes it).
#pragma once
#include <string>

namespace winetest {

// The program `name` on PATH, or "" when it is not there.
std::string findProgram(const std::string& name);

struct WineResult {
  bool finished = false;  // ended by itself in time
  std::string problem;    // why not, with what the window showed
};

// The tmux window's size, which is Wine's console's.
struct WindowSize {
  int columns = 80;
  int rows = 25;
};

// Runs `batchName` (a file in `folder`) with `folder` as the current
// directory in a window of `window`'s size; stopped after `timeoutSeconds`.
WineResult runBatchInWine(const std::string& prefix, const std::string& folder, const std::string& batchName,
                          int timeoutSeconds, WindowSize window = WindowSize{});

// Quotes `text` for a POSIX shell.
std::string shellQuoted(const std::string& text);

}  // namespace winetest
