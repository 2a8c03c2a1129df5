// Runs console and pattern code inside a program run, so that a raised
// failure comes back as a code instead of ending the test program.
#pragma once
#include <functional>
#include <string>

#include "platform/display.h"
#include "runtime/text.h"

namespace consoletest {

inline constexpr int kNoFailure = 0;

// Runs `body` with a silent display and `keys` as the scripted keyboard.
// Answers the failure code raised, or kNoFailure. The console keeps what
// the body left on it, for the test to check afterwards.
int runInProgram(const std::function<void()>& body, const std::string& keys = "");

// The same with the terminal side of the display, its bytes caught in `shownBytes`.
int runOnTerminal(const std::function<void()>& body, std::string& shownBytes);

// A row of the screen as its 80 glyph bytes, and the same without trailing blanks.
std::string rowText(int row);
std::string rowTrimmed(int row);
uint8_t attributeAt(int row, int column);

std::string toString(rt::Text t);
rt::Text toText(const std::string& s);  // a view of s: s must outlive it

// Shows blanks and control bytes plainly in failure messages: «...».
std::string shown(const std::string& s);

}  // namespace consoletest
