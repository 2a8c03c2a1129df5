// Key help: a box of key lines over the title screen, until a key is pressed.
#pragma once
#include "viewer/messages.h"

namespace viewer {

// Draws the help box for `title` and `count` key lines with `prompt` on
// row 25, waits for one key and leaves the screen drawn; the caller redraws.
void showKeyHelp(Message title, const Message* keyLines, int count, Message prompt);

void showMenuHelp();
void showViewHelp();

}  // namespace viewer
