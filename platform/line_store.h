// The viewer's line buffer: 1501 rows of exactly 80 bytes (120 KB). On Linux
// it is a plain table in the program's data; a 16-bit real-mode build, whose
// code, data and stack share one 64 KB segment, keeps it in memory of its own
// outside that segment. The viewer therefore reaches it only through here.
#pragma once
#include <cstdint>

namespace platform {
namespace linestore {

inline constexpr int kRows = 1501;   // rows 0 .. 1500
inline constexpr int kWidth = 80;

// Gets the memory for the rows where it is not part of the program's data;
// false when there is not enough of it. Rows asked for before that are not
// kept.
bool obtain();

// The bytes of row `index` (0 .. kRows - 1; the caller checks the range).
// The pointer lives until the next call of row: a side may show every row
// through one window (DOS does) and write it back when another row is
// asked for, so a caller works on one row at a time and never keeps the
// pointer past the next row() call. Every side keeps this promise; the ones
// that hold the rows in the program's data simply keep more.
uint8_t* row(int index);

}  // namespace linestore
}  // namespace platform
