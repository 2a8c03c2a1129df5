// The sessions the DOS screen comparison runs: each a caller's run of the
// viewer (files, program, keys), the same on DOS and on Linux.
#pragma once
#include <string>
#include <vector>

#include "dos_session.h"

namespace dostest {

// The viewer files the sessions put in front of their data.
struct DosViewers {
  std::string hooked;   // the test build: screens and keys at every key wait
  std::string shipped;  // the file the converter takes
};

// Title, start prompt, the menu over 450 areas, pages, both help screens,
// the farewell screen, the messages, overlong lines and names, renamed and
// moved files, hostile files; last the shipped viewer with keys typed ahead.
std::vector<Session> allSessions(const DosViewers& viewers);

// The sessions' names, known before any viewer file is read.
std::vector<std::string> sessionNames();

// The sessions the Windows viewer runs under Wine: the same but the one with
// keys typed ahead (a console has no keyboard buffer to fill beforehand; the
// shipped file gets real key presses in tmux instead), and a renamed copy in
// a folder with blanks in its name, which DOS's 8.3 names cannot have.
std::vector<Session> windowsSessions(const DosViewers& viewers);
std::vector<std::string> windowsSessionNames();

}  // namespace dostest
