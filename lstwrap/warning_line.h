// Pieces of the lines lstwrap writes about the run's files, on the
// runtime's stream line: "lstwrap: FILE:LINE: warning: ...".
#pragma once
#include <cstdint>

#include "runtime/text.h"

namespace lstwrap {

void say(const char* words);
void number(int64_t value);
// "lstwrap: LIST:LINE: warning: " (no line number for 0).
void warningStart(int64_t line);
// The same for another of the run's files (the control file).
void warningStartIn(rt::Text file, int64_t line);
// Text of the list or the control file, in double quotes.
void quoted(rt::Text pcText);
// Writes the line on standard error.
void warn();

}  // namespace lstwrap
