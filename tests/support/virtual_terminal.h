// A terminal emulator (libvterm) to feed a program's output into and look
// at the screen it makes, as a person at a terminal would see it.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace lsttest {

struct ScreenCell {
  uint32_t character = 0;  // first Unicode character of the cell, 0 if empty
  bool fgDefault = true, bgDefault = true;
  bool fgRgb = false, bgRgb = false;  // else indexed (0-15 for the 16 colours)
  uint32_t fg = 0, bg = 0;            // 0xRRGGBB or the index
  bool blink = false;
  bool bold = false;
};

class VirtualTerminal {
 public:
  VirtualTerminal(int rows, int columns);
  ~VirtualTerminal();
  VirtualTerminal(const VirtualTerminal&) = delete;
  VirtualTerminal& operator=(const VirtualTerminal&) = delete;

  void feed(std::string_view bytes);
  void resize(int rows, int columns);

  // Rows and columns count from 1.
  std::string rowText(int row) const;  // UTF-8, trailing blanks removed
  std::string screenText() const;      // all rows, '\n' after each
  ScreenCell cell(int row, int column) const;
  int cursorRow() const;
  int cursorColumn() const;
  bool cursorVisible() const;
  int bells() const;
  // Text of the lines that scrolled off the top, oldest first.
  const std::vector<std::string>& scrolledOff() const;
  // What the terminal would have answered (queries the program sent).
  const std::string& answers() const;

  struct State;

 private:
  std::unique_ptr<State> state_;
};

// The text of a Unicode character as UTF-8.
std::string utf8Of(uint32_t character);

}  // namespace lsttest
