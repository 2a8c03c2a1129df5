// The viewer's tables, created once at their full sizes and kept for the
// whole run: the area names and recorded positions from the area index,
// nameLine, and the line buffer that holds the area being shown.
#pragma once
#include <cstdint>

#include "layout/layout.h"
#include "runtime/line_store.h"
#include "runtime/text.h"

namespace viewer {

inline constexpr int kMaxAreas = layout::kMaxAreas;  // 450
inline constexpr int kMaxAreaLines = 1500;           // lines 1 .. 1500 of an area
inline constexpr int kLineWidth = 80;                // every slot is exactly this wide

// The line buffer (slots 0 .. 1500, slot 0 never shown) is the runtime's
// line store: see runtime/line_store.h.
static_assert(rt::kLineStoreRows == kMaxAreaLines + 1);
static_assert(rt::kLineStoreWidth == kLineWidth);

struct AreaTables {
  rt::Text names[kMaxAreas + 1];       // 1 .. areaCount; views into the text store
  int32_t positions[kMaxAreas + 1];    // 1 .. areaCount
  int areaCount;
  double nameLine;  // kept as read; only a whole 1 .. 1500 ever matches a line number
};

extern AreaTables gAreas;

// Subscript-checked access: outside the table is failure 9.
rt::Text areaName(int area);
int32_t recordedPosition(int area);
uint8_t* slot(int number);
rt::Text slotText(int number);
void blankSlot(int number);

// Program start: empty tables and a blank line buffer.
void resetAreaTables();

}  // namespace viewer
