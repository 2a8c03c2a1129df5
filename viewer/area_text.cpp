#include "viewer/area_text.h"

#include "layout/layout.h"
#include "runtime/failure.h"
#include "runtime/files.h"
#include "viewer/area_index.h"
#include "viewer/viewer_state.h"

namespace viewer {

namespace {

// The line, cut to 80 characters or filled with blanks to 80, into a slot.
// Only those 80 are kept: everything this search looks at (the form feed,
// the name in line nameLine) stands in them, and the rest of a long line
// (the index region's filling, say) is read past, counted for the length
// rule.
void readIntoSlot(int number, LoadResult& result) {
  rt::Text line = rt::readLineStart(kOwnFile, kLineWidth);
  uint8_t* bytes = slot(number);
  const int32_t kept = line.length < kLineWidth ? line.length : kLineWidth;
  for (int32_t i = 0; i < kept; ++i) bytes[i] = line[i];
  for (int32_t i = kept; i < kLineWidth; ++i) bytes[i] = ' ';
  if (number > result.highestSlot) result.highestSlot = number;
}

bool startsArea(int number) { return slot(number)[0] == layout::kFormFeed; }

// Reads up to and including the next form-feed line, each line into slot 1;
// the end of the file ends it quietly.
void skipToHeading(LoadResult& result) {
  while (!rt::atEnd(kOwnFile)) {
    readIntoSlot(1, result);
    if (startsArea(1)) return;
  }
}

void seekSearchStart(int32_t position) {
  // The start lies 1500 bytes before the recorded position; a result that
  // does not fit 32 bits overflows, one of 0 or less is a bad position.
  // Checked before subtracting, so 32-bit arithmetic does on every machine.
  constexpr int32_t kBackOff = static_cast<int32_t>(layout::kSearchBackOff);
  if (position < INT32_MIN + kBackOff) rt::raiseFailure(rt::kOverflow);
  rt::seekByte(kOwnFile, position - kBackOff);
}

}  // namespace

LoadResult loadAreaLines(int32_t position, rt::Text name, int32_t nameLine) {
  LoadResult result{0, 0};
  seekSearchStart(position);
  const rt::Text wanted = rt::trim(name);

  skipToHeading(result);
  int n = 1;
  for (;;) {
    if (rt::atEnd(kOwnFile)) {
      result.count = n - 1;
      return result;
    }
    readIntoSlot(n, result);
    // The name test comes first: a heading whose line nameLine lacks the
    // name is not the area's, and the search goes on at the next heading.
    if (n == nameLine && !rt::contains(slotText(n), wanted)) {
      skipToHeading(result);
      n = 1;
      continue;
    }
    if (startsArea(n)) {  // the next area's form-feed line
      blankSlot(n);
      result.count = n - 1;
      return result;
    }
    if (++n > kMaxAreaLines) {
      result.count = kMaxAreaLines;
      return result;
    }
  }
}

}  // namespace viewer
