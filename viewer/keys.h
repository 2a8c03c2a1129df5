// The viewer's key reads and the key codes they answer with: an ordinary
// key gives its character code, an extended key 256 x its scan code.
#pragma once

#include "runtime/console.h"

namespace viewer {

using rt::keys::kDown;
using rt::keys::kEnd;
using rt::keys::kEnter;
using rt::keys::kEsc;
using rt::keys::kF1;
using rt::keys::kHome;
using rt::keys::kPageDown;
using rt::keys::kPageUp;
using rt::keys::kUp;

// What readKey answers once the keyboard input has ended for good.
inline constexpr int kNoMoreKeys = rt::kKeysEnded;

// The screens that wait for keys. An observer (the tests) is told of every
// wait before it starts, with the screen complete.
enum class KeyWait { StartPrompt, Menu, PageView, ErrorExit, Help, Farewell };
using KeyWaitObserver = void (*)(KeyWait wait);
void observeKeyWaits(KeyWaitObserver observer);

// Waits for the next key press and returns its code; shows and echoes
// nothing. A scan code that waitAnyKey holds back is not seen here.
int readKey(KeyWait wait);

// readKey for the screens that wait for particular keys (the start prompt,
// the menu, the page view): once the input has ended no such key can come,
// so the caller leaves through the normal exit.
int readKeyOrLeave(KeyWait wait);

// The console's waitKey: one character; an extended key gives 0 and keeps
// its scan code for the next waitAnyKey. Returns at once once the input
// has ended.
void waitAnyKey(KeyWait wait);

// Program start: no observer.
void resetKeyWaits();

}  // namespace viewer
