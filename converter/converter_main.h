// The converter's run: start-up, control file, area scan, output assembly,
// one after the other. Every end leaves through rt::endProgram.
#pragma once

namespace converter {

// The program body for rt::runProgram; the tail comes from commandTail().
void converterMain();

}  // namespace converter
