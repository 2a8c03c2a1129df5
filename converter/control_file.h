// The control file LSTWRAP.CTL: free text, then the list-format header
// between a line "BEGINHEAD" and a line "ENDHEAD", at most ten lines. The
// first header line that is not blank is the lead line, which every area
// heading of the list starts with; the first run of "@" in the last header
// line that holds one marks the columns of the area's name.
#pragma once
#include "runtime/text.h"

namespace converter {

inline constexpr char kControlFileName[] = "LSTWRAP.CTL";

// Reads the first header block into the state and checks it. A header
// without a block or without "@" gets the error screen and ends the run.
void readControlFile();

// The area name in a list line: the span's columns, blanks trimmed; empty
// when the line ends before the span.
rt::Text extractName(rt::Text line);

}  // namespace converter
