// The viewer's line buffer: rows of exactly kLineStoreWidth bytes. Where it
// lives is the machine's matter (a 16-bit build keeps it outside its 64 KB
// segment), so the programs reach it only through lineStoreRow.
#pragma once
#include <cstdint>

#include "platform/line_store.h"
#include "runtime/failure.h"

namespace rt {

inline constexpr int kLineStoreRows = platform::linestore::kRows;  // rows 0 .. 1500
inline constexpr int kLineStoreWidth = platform::linestore::kWidth;

// Gets the memory for the rows where the machine keeps them apart from the
// program's data; failure 7 when there is not enough of it.
inline void obtainLineStore() {
  if (!platform::linestore::obtain()) raiseFailure(kOutOfMemory);
}

// The bytes of row `index` (0 .. kLineStoreRows - 1; the caller checks the range).
inline uint8_t* lineStoreRow(int index) { return platform::linestore::row(index); }

}  // namespace rt
