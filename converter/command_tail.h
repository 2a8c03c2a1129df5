// The command tail: what followed the program's name on the command line,
// as one text. main hands it over before the run starts; it outlives the
// run's state, so a reset does not forget it.
#pragma once
#include "runtime/text.h"

namespace converter {

// The program's arguments joined with single blanks ("BOARD.LST /N"); an
// argument that holds blanks keeps them. Cut at the longest tail (rt::kLongestCommandTail).
void setCommandTailFromArguments(int argc, const char* const* argv);

// A tail given as it is (tests). Cut at the longest tail (rt::kLongestCommandTail).
void setCommandTail(rt::Text tail);

rt::Text commandTail();

}  // namespace converter
