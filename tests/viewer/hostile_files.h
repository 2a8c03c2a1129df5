// Hostile ALLFILES.EXE contents shared by the viewer's hostile-file tests and
// the DOS screen comparison.
#pragma once
#include "allfiles_builder.h"

namespace viewer_test {

// Areas whose names and lines are full of control bytes, escape sequences
// and every byte value, with a plain area behind them.
AllFiles hostileAreas();

}  // namespace viewer_test
