// The viewer's line buffer in a block of memory from DOS, outside the
// program's 64 KB segment. A row is 80 bytes, five paragraphs, so row i
// starts at offset 0 of the block's segment + 5 x i. The viewer works on
// one row at a time through a pointer: that row is brought into a window
// in the segment and written back when another row is asked for.
#include "platform/dos/dos_calls.h"
#include "platform/line_store.h"

namespace platform {
namespace linestore {

namespace {

constexpr uint16_t kRowParagraphs = kWidth / 16;
static_assert(kWidth % 16 == 0);

struct Store {
  uint16_t segment;  // 0: no block yet
  int windowRow;     // the row in `window`, -1: none
  uint8_t window[kWidth];
};
Store gStore = {0, -1, {}};

uint16_t segmentOf(int index) { return static_cast<uint16_t>(gStore.segment + kRowParagraphs * index); }

}  // namespace

bool obtain() {
  if (gStore.segment != 0) return true;
  dos::Registers r{0x4800, static_cast<uint16_t>(kRows * kRowParagraphs), 0, 0, 0, 0};
  if (dos::call(r)) return false;
  gStore.segment = r.ax;
  gStore.windowRow = -1;
  return true;
}

uint8_t* row(int index) {
  if (gStore.segment == 0) return gStore.window;  // nothing to keep it in yet
  if (gStore.windowRow == index) return gStore.window;
  if (gStore.windowRow >= 0) dos::copyToFar(segmentOf(gStore.windowRow), 0, gStore.window, kWidth);
  dos::copyFromFar(gStore.window, segmentOf(index), 0, kWidth);
  gStore.windowRow = index;
  return gStore.window;
}

}  // namespace linestore
}  // namespace platform
