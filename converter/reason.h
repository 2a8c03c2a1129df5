// The one line on standard error that tells, in plain words, why a run did
// not write its output: "<program>: <file>[:<line>]: <what is wrong>[; fix]".
// Every end but success and the usage screen has one, the silent ends of
// the screens too.
#pragma once
#include "runtime/text.h"

namespace converter {

// A failure handler was called with `code` (in the step state.outcome holds).
void noteFailure(int code);

// True when the run that just ended has a reason to tell.
bool hasReason();

// Puts the reason together on the runtime's stream line after `program`
// and ": ", and writes it to standard error.
void writeReason(rt::Text program);

// The system's failure `code` in plain words, added to the stream line.
void addFailureWords(int code);

}  // namespace converter
