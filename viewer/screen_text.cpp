#include "viewer/screen_text.h"

#include "runtime/console.h"

namespace viewer {

namespace {

// Scratch space for the lines built here; long enough for any text.
rt::TextBuffer gScratch;

}  // namespace

void writeAt(int row, int column, rt::Text text, bool lineEnd) {
  rt::setCursor(row, column);
  rt::writeText(text, lineEnd);
}

void writeStatusLine(rt::Text text) {
  rt::setCursor(kStatusRow, 1);
  rt::setColour(kYellow, kBlue);
  gScratch.clear();
  rt::append(gScratch, rt::left(text, rt::kScreenColumns));
  rt::appendRepeated(gScratch, ' ', rt::kScreenColumns - gScratch.length);
  rt::writeText(gScratch.view(), false);
}

rt::Text frameLine(uint8_t left, uint8_t fill, int32_t count, uint8_t right) {
  gScratch.clear();
  rt::appendByte(gScratch, left);
  rt::appendRepeated(gScratch, fill, count);
  rt::appendByte(gScratch, right);
  return gScratch.view();
}

rt::Text paddedRow(rt::Text text, int32_t width) {
  gScratch.clear();
  rt::appendByte(gScratch, ' ');
  rt::append(gScratch, text);
  if (text.length < width) rt::appendRepeated(gScratch, ' ', width - text.length);
  rt::appendByte(gScratch, ' ');
  return gScratch.view();
}

}  // namespace viewer
