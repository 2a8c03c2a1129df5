#include "converter/progress_bar.h"

#include "converter/screen_texts.h"
#include "converter/state.h"
#include "runtime/console.h"
#include "runtime/format.h"

namespace converter {

namespace {

constexpr int32_t kCells = 50;
constexpr uint8_t kFullBlock = 219;
constexpr uint8_t kDarkShade = 178;
constexpr int32_t kCellsBeforeNumber = 23;
constexpr int32_t kFirstCellAfterNumber = 29;

BarWatcher barWatcher = nullptr;

}  // namespace

void watchProgressBars(BarWatcher watcher) { barWatcher = watcher; }

void drawProgressBar(int64_t percent, int row, int column) {
  if (barWatcher != nullptr) barWatcher(percent, row);
  int64_t full = percent / 2;
  if (full < 0) full = 0;
  if (full > kCells) full = kCells;
  RowBuffer& cells = state.scratch.screenLine;
  cells.clear();
  rt::appendRepeated(cells, kFullBlock, static_cast<int32_t>(full));
  rt::appendRepeated(cells, kDarkShade, kCells - static_cast<int32_t>(full));

  rt::setCursor(row, column);
  rt::setColour(colour::kBrightWhite, colour::kBlue);
  rt::formatWithPattern(rt::lit("&"), rt::FormatItem::txt(rt::left(cells.view(), kCellsBeforeNumber)));
  rt::setColour(colour::kLightRed, colour::kBlue);
  rt::formatWithPattern(rt::lit(" ### "), rt::FormatItem::num(static_cast<double>(percent)));
  rt::setColour(colour::kBrightWhite, colour::kBlue);
  rt::formatWithPattern(rt::lit("&"),
                        rt::FormatItem::txt(rt::midToEnd(cells.view(), kFirstCellAfterNumber)), true);
}

}  // namespace converter
