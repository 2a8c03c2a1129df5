// The command line: the list file's name and the language switch /E or /N.
#pragma once
#include "runtime/text.h"

namespace converter {

// The command text: the tail with leading blanks skipped, a-z in upper
// case, and cut before the first CR or NUL; trailing blanks stay. Stored in
// the state; it is the message file name until it is split.
void takeCommandText(rt::Text tail);

// Splits the command text at its first "/": the list name is everything
// before it (blanks included), the switch the one character after it.
// Without a "/" the whole text is the list name and the switch is empty.
void splitCommandText();

// A name and a switch of E or N.
bool argumentsRight();

// The usage screen, with the complaints that apply; ends the program.
[[noreturn]] void showUsageScreen();

// LSTWRAP.OVL for /E, LSTWRAP.OV2 for /N.
void chooseViewerFile();

}  // namespace converter
