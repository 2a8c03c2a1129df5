// Finding an area's heading in the list copy and loading its lines into
// the line buffer.
#pragma once
#include <cstdint>

#include "runtime/text.h"

namespace viewer {

struct LoadResult {
  int count;        // lines of the area in slots 1 .. count, 0 to 1500
  int highestSlot;  // the highest slot this load wrote (0: none)
};

// Reads forward from byte `position` - 1500 (counted from 1): skips to a
// form-feed line, takes the heading whose line `nameLine` contains `name`
// (blanks trimmed) and loads its lines up to the next form-feed line, the
// end of the file or line 1500. A starting byte of 0 or less is failure 63.
LoadResult loadAreaLines(int32_t position, rt::Text name, int32_t nameLine);

}  // namespace viewer
