// The converter's run: start-up, then control file, area scan and output
// assembly one after the other (runPhases, run_config.h). Every end leaves
// through rt::endProgram.
#pragma once

namespace converter {

// The program body for rt::runProgram; the tail comes from commandTail().
void converterMain();

}  // namespace converter
