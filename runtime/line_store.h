// The viewer's line buffer: rows of exactly kLineStoreWidth bytes. Where it
// lives is the machine's matter (a 16-bit build keeps it outside its 64 KB
// segment), so the programs reach it only through lineStoreRow.
#pragma once
#include <cstdint>

#include "platform/line_store.h"

namespace rt {

inline constexpr int kLineStoreRows = platform::linestore::kRows;  // rows 0 .. 1500
inline constexpr int kLineStoreWidth = platform::linestore::kWidth;

// The bytes of row `index` (0 .. kLineStoreRows - 1; the caller checks the range).
inline uint8_t* lineStoreRow(int index) { return platform::linestore::row(index); }

}  // namespace rt
