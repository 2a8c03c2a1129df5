#include "converter/progress_screen.h"

#include "converter/screen_moments.h"
#include "converter/screen_texts.h"
#include "converter/state.h"
#include "runtime/console.h"

namespace converter {

namespace {

// Code page 437 single-line box drawing.
constexpr uint8_t kVertical = 179;
constexpr uint8_t kLeftJoin = 180;   // ┤
constexpr uint8_t kTopRight = 191;
constexpr uint8_t kBottomLeft = 192;
constexpr uint8_t kHorizontal = 196;
constexpr uint8_t kRightJoin = 195;  // ├
constexpr uint8_t kBottomRight = 217;
constexpr uint8_t kTopLeft = 218;

constexpr int kDividerRow = 22;
constexpr int kLastRow = 25;
constexpr int kInnerWidth = 78;

void writeFrameRow(int row) {
  RowBuffer& frameRow = state.scratch.screenLine;
  rt::setCursor(row, 1);
  rt::writeText(frameRow.view());
}

// Row 1: the banner set into the top line, between ┤ and ├.
void drawTopRow() {
  RowBuffer& frameRow = state.scratch.screenLine;
  frameRow.clear();
  rt::appendByte(frameRow, kTopLeft);
  rt::appendRepeated(frameRow, kHorizontal, 25);
  rt::appendByte(frameRow, kLeftJoin);
  rt::appendByte(frameRow, ' ');
  rt::append(frameRow, rt::lit(kBanner));
  rt::appendByte(frameRow, ' ');
  rt::appendByte(frameRow, kRightJoin);
  rt::appendRepeated(frameRow, kHorizontal, 24);
  rt::appendByte(frameRow, kTopRight);
  writeFrameRow(1);
}

void drawLine(int row, uint8_t leftEnd, uint8_t fill, uint8_t rightEnd) {
  RowBuffer& frameRow = state.scratch.screenLine;
  frameRow.clear();
  rt::appendByte(frameRow, leftEnd);
  rt::appendRepeated(frameRow, fill, kInnerWidth);
  rt::appendByte(frameRow, rightEnd);
  writeFrameRow(row);
}

}  // namespace

void drawProgressFrame() {
  rt::setColour(colour::kBrightWhite, colour::kBlue);
  rt::clearScreen();
  drawTopRow();
  for (int row = 2; row < kLastRow; ++row) {
    if (row == kDividerRow) {
      drawLine(row, kRightJoin, kHorizontal, kLeftJoin);
    } else {
      drawLine(row, kVertical, ' ', kVertical);
    }
  }
  drawLine(kLastRow, kBottomLeft, kHorizontal, kBottomRight);
}

void showStep(rt::Text step) {
  reachScreenMoment(ScreenMoment::StepEnds);
  rt::setColour(colour::kYellow, colour::kBlue);
  rt::setCursor(kStepRow, kFirstTextColumn);
  rt::writeText(step);
}

}  // namespace converter
