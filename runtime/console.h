// The text console: an 80 x 25 colour screen of code page 437 cells and a
// PC keyboard. The screen is virtual; the display layer shows it.
#pragma once
#include <cstdint>

#include "platform/display.h"
#include "platform/keyboard.h"
#include "runtime/text.h"

namespace rt {

inline constexpr int kKeep = -1;  // an omitted argument keeps its value

// The screen's size.
inline constexpr int kScreenRows = platform::kScreenRows;
inline constexpr int kScreenColumns = platform::kScreenColumns;

// The key codes: an ordinary key gives its character code, an extended key
// 256 x its PC scan code (rt::keys::kF1, rt::keys::kEnter, ...).
namespace keys = platform::keys;

void setTextMode();
void clearScreen();
void setColour(int foreground, int background = kKeep);  // fg 0-31, bg 0-7
// Row outside 1-25 or column outside 1-80 is failure 5. `shown`: 0 or 1.
void setCursor(int row = kKeep, int column = kKeep, int shown = kKeep);

// Writes at the cursor in the current colours, then a line end if asked.
// A text longer than 81 - column, with the cursor not in column 1, gets a
// line end first.
void writeText(Text t, bool lineEnd = false);
// The same without the line end put in front (pattern output).
void writeTextUnwrapped(Text t, bool lineEnd = false);
void writeLineEnd();

// The one key read: a key's whole code, its character code or 256 x its
// scan code (keys::). Poll answers at once, kNoKeyYet when no key is there;
// Wait brings the screen up to date first and waits. Both answer kKeysEnded
// once the input has ended. A scan code kept by waitKey is not seen here.
enum class KeyRead { Poll, Wait };
inline constexpr int kNoKeyYet = -1;
inline constexpr int kKeysEnded = -2;
int readKeyCode(KeyRead how);

// Waits for a key and returns one character; an extended key gives 0 and
// keeps its scan code for the next waitKey, which returns it at once
// (readKeyCode never sees a kept code). Answers kKeysEnded when the input
// has ended.
int waitKey();
// No key is left: the input has ended and no scan code is kept.
bool keysEnded();

// Brings what shows the screen up to date at once, for a screen that must
// be seen before work that writes nothing (the screen is otherwise sent at
// key waits and a few dozen times a second at most).
void showScreenNow();

// Tools and tests: hears of every waitKey, with the screen complete, before
// the key is read. Lives outside a run's state, so it stays in force across
// runs; nullptr stops it.
using KeyWaitWatcher = void (*)();
void watchKeyWaits(KeyWaitWatcher watcher);

// What the screen holds now (tests, the display).
const platform::ScreenImage& screen();
int cursorRow();
int cursorColumn();
int foregroundColour();
int backgroundColour();

// The row's glyphs as bytes (80 of them), for tests and checks.
Text screenRow(int row);

// Program start: blank light-grey-on-black screen, cursor home and shown.
void resetConsole();

}  // namespace rt
