#include "viewer/area_index.h"

#include "layout/layout.h"
#include "runtime/files.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "runtime/text_store.h"
#include "viewer/viewer_state.h"

namespace viewer {

int loadAreaIndex() {
  // The first line is the blank that closes the first region followed by
  // the lead-line number; the blank is skipped like any leading blank.
  gAreas.nameLine = rt::leadingValue(rt::readLine(kOwnFile));

  const rt::Text endMarker = rt::lit(layout::kEndMarker);
  int count = 0;
  for (;;) {
    rt::Text positionLine = rt::readLine(kOwnFile);
    if (rt::equal(positionLine, endMarker)) break;
    if (count == kMaxAreas) {  // a 451st pair: read, dropped unconverted, and the end
      rt::readLine(kOwnFile);
      break;
    }
    // The line's view ends with the next read, so take its value first.
    double position = rt::leadingValue(positionLine);
    rt::Text name = rt::readLine(kOwnFile);
    ++count;
    gAreas.names[count] = rt::keepText(name);
    gAreas.positions[count] = rt::toInt32(position);
  }
  gAreas.areaCount = count;
  return count;
}

}  // namespace viewer
