// What the control file holds that makes it mean something else than its
// author saw: UTF-8 text (the list's headings are matched byte for byte in
// code page 437), a header block with no ENDHEAD (the block runs on and
// takes a later line for the span line), BEGINHEAD or ENDHEAD in other
// letter case (they are not recognised).
#pragma once

namespace lstwrap {

// Reads the control file once more before the converter does, when it is
// there (a missing one is the converter's to tell).
void checkControlFile();
// After the converter has read it: which line it took for the span line.
void noteSpanLine();

void writeControlWarnings();
void resetControlWarnings();

}  // namespace lstwrap
