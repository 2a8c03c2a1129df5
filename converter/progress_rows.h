// The scan's progress rows on the progress screen, rewritten through their
// patterns for every line the scan reads:
//   row 4  "Searching line ######, _,###% completed"  (line count, per cent)
//   row 5  "Currently found #### area's"              (areas so far)
//   row 6  "Last area found : \...\"                  (57 wide; once an area was found)
#pragma once
#include <cstdint>

#include "runtime/text.h"

namespace converter {

// Row 3: "Currently searching & for Area's" with the list's short name.
void showSearchingLine(rt::Text shortListName);

// Rows 4 to 6 for the line just read. `nameGeneration` changes whenever a
// new last area name is stored. Yellow on blue; the cursor ends where the
// last row's text ends.
void showScanProgress(int64_t lineCount, int64_t percent, int64_t areasFound,
                      rt::Text lastAreaName, int64_t nameGeneration);

}  // namespace converter
