// The area scan, step 1 of 4: reads the list once, finds every area heading
// by its lead line, and writes the area index (the lead-line number, a
// position and a name per area, the end marker) and the list copy (from the
// first heading on, a form-feed line before each heading): to the two
// scratch files, or in one pass the index into memory and the list copy
// straight into the output's copy region (run_config.h). Esc cancels it
// where the screens are drawn; a list without any heading is refused.
#pragma once
#include "runtime/text.h"

namespace converter {

// Runs the scan on the progress screen. Returns only when at least one
// heading was found; every other end leaves the program from here.
void scanAreas();

// The heading test: the line and the lead line agree over the shorter of
// the two, and that is at least 3 bytes.
bool startsHeading(rt::Text line, rt::Text leadLine);

}  // namespace converter
