#include "viewer/area_index.h"

#include "layout/layout.h"
#include "runtime/failure.h"
#include "runtime/files.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "runtime/text_store.h"
#include "viewer/viewer_state.h"

namespace viewer {

namespace {

// What an index can hold, the same on every machine. The converter writes
// a number or a name of at most 70 characters on each index line, and the
// whole index text within its region; a line longer than kLongestIndexLine,
// or names that together pass what the region holds, come only from a
// damaged file, which the damaged-file message reports on every target.
constexpr int32_t kLongestIndexLine = rt::kLineKeptEverywhere;  // 512
constexpr int64_t kMostNameBytes = layout::kLargestIndex;       // 14999
static_assert(kMostNameBytes <= rt::kTextStoreRoom, "the text store holds the names of any sound index");

[[noreturn]] void damagedIndex() { rt::raiseFailure(rt::kInputPastEnd); }

rt::Text readIndexLine() {
  bool fits = false;
  rt::Text line = rt::readLineWithin(kOwnFile, kLongestIndexLine, fits);
  if (!fits) damagedIndex();
  return line;
}

}  // namespace

int loadAreaIndex() {
  // The first line is the blank that closes the first region followed by
  // the lead-line number; the blank is skipped like any leading blank.
  // Only a whole number can name a line; anything else names none (0).
  gAreas.nameLine = rt::wholeValueOr(rt::leadingDecimal(readIndexLine()), 0);

  const rt::Text endMarker = rt::lit(layout::kEndMarker);
  int count = 0;
  int64_t nameBytes = 0;
  for (;;) {
    rt::Text positionLine = readIndexLine();
    if (rt::equal(positionLine, endMarker)) break;
    if (count == kMaxAreas) {  // a 451st pair: read, dropped unconverted, and the end
      readIndexLine();
      break;
    }
    // The line's view ends with the next read, so take its value first.
    const rt::Decimal position = rt::leadingDecimal(positionLine);
    rt::Text name = readIndexLine();
    nameBytes += name.length;
    if (nameBytes > kMostNameBytes) damagedIndex();
    ++count;
    gAreas.names[count] = rt::keepText(name);
    gAreas.positions[count] = rt::toInt32(position);
  }
  gAreas.areaCount = count;
  return count;
}

}  // namespace viewer
