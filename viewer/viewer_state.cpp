#include "viewer/viewer_state.h"

#include "runtime/failure.h"

namespace viewer {

AreaTables gAreas{};  // braces: constant-initialized, no start-up code

namespace {

void requireIndex(int index, int low, int high) {
  if (index < low || index > high) rt::raiseFailure(rt::kSubscriptOutOfRange);
}

}  // namespace

rt::Text areaName(int area) {
  requireIndex(area, 1, kMaxAreas);
  return gAreas.names[area];
}

int32_t recordedPosition(int area) {
  requireIndex(area, 1, kMaxAreas);
  return gAreas.positions[area];
}

uint8_t* slot(int number) {
  requireIndex(number, 0, kMaxAreaLines);
  return rt::lineStoreRow(number);
}

rt::Text slotText(int number) { return rt::Text{slot(number), kLineWidth}; }

void blankSlot(int number) {
  uint8_t* bytes = slot(number);
  for (int i = 0; i < kLineWidth; ++i) bytes[i] = ' ';
}

void resetAreaTables() {
  for (int area = 0; area <= kMaxAreas; ++area) {
    gAreas.names[area] = rt::Text{};
    gAreas.positions[area] = 0;
  }
  gAreas.areaCount = 0;
  gAreas.nameLine = 0;
  for (int number = 0; number <= kMaxAreaLines; ++number) blankSlot(number);
}

}  // namespace viewer
