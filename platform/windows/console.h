// The console the Windows viewer draws on and reads keys from, shared by the
// display, keyboard and process parts of the side: its handles, and what the
// program changed in it, so that every end (a crash included) puts it back.
// Internal to platform/windows/.
#pragma once

#include "platform/windows/win32.h"

namespace platform {
namespace console {

// The console's screen buffer and input, opened by name so that redirected
// standard streams do not take the screen or the keys away; kInvalidHandle
// when the program has no console.
win32::OsHandle output();
win32::OsHandle input();

// Keeps the input mode and turns processed input off, so that Ctrl-C is a
// key; later calls change nothing.
void takeInput();
// Keeps the cursor's shape and the buffer and window sizes, and grows the
// buffer and the window to 80 x 25 where they are smaller.
void takeScreen();

// Puts back the input mode, the cursor's shape and the sizes; safe to call
// more than once and from the crash filter or the control handler's thread.
void restore();

// The display's image held back since its last drawing, drawn now (the
// keyboard calls it before every key read, as a key wait shows the screen).
void drawHeldBack();

}  // namespace console
}  // namespace platform
