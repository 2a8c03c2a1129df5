// Looking at the viewer's screen through the terminal emulator: cell text,
// colours in the PC palette, and bounded waits for what a key brings.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "tests/support/pty_session.h"

namespace endtoend {

// Code page 437 bytes as the terminal shows them (UTF-8); the printable
// ASCII range and the box-drawing and block bytes, which the sample uses.
std::string utf8FromCp437(const std::string& bytes);

std::string repeated(const std::string& utf8, int count);
std::string withoutTrailingBlanks(std::string s);

// The PC palette number (0-15) of a 24-bit colour the terminal shows, -1
// for any other colour or a colour given by index.
int paletteNumber(uint32_t rgb, bool isRgb);

class Screen {
 public:
  explicit Screen(std::unique_ptr<lsttest::PtySession> session) : session_(std::move(session)) {}

  lsttest::PtySession& session() { return *session_; }

  // `count` cells from (row, column) as UTF-8; an empty cell is a blank.
  std::string cells(int row, int column, int count) const;
  std::string row(int r) const { return session_->rowText(r); }
  int foreground(int row, int column) const;
  int background(int row, int column) const;

  void press(const std::string& keys) { session_->sendKeys(keys); }
  // Waits until the screen shows `text` (anywhere) and the output has
  // settled, so that the whole screen that came with it is in.
  bool waitFor(const std::string& text);
  // Waits until `done` holds, reading the output meanwhile.
  bool waitUntil(const std::function<bool()>& done);
  // Reads what comes within a short while (for keys that change nothing).
  void settle();
  std::string dump() const { return session_->terminal().screenText(); }

 private:
  std::unique_ptr<lsttest::PtySession> session_;
};

inline const char* const kEnter = "\r";
inline const char* const kEsc = "\x1b";
inline const char* const kDown = "\x1b[B";
inline const char* const kUp = "\x1b[A";
inline const char* const kHome = "\x1b[H";
inline const char* const kEnd = "\x1b[F";
inline const char* const kPgDn = "\x1b[6~";
inline const char* const kPgUp = "\x1b[5~";
inline const char* const kF1 = "\x1bOP";

}  // namespace endtoend
