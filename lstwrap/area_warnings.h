// What callers of ALLFILES.EXE would lose without a word, found as the
// list is scanned: a Ctrl-Z that ends the list early, areas longer than
// the viewer shows, names that the viewer's search takes for an earlier
// area's, names too short to mean anything.
#pragma once
#include <cstdint>

#include "runtime/text.h"

namespace lstwrap {

// Every area the scan indexes, right after its name was written (the
// list's read position is still the one its position value came from).
void noteArea(int64_t number, int64_t headingLine, rt::Text name);
// After the scan: the last area's length, and what a Ctrl-Z left unread
// (reads the rest of the list).
void noteScanEnd();

void writeAreaWarnings();
void resetAreaWarnings();

}  // namespace lstwrap
