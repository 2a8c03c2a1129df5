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
uint8_t* row(int index);

}  // namespace linestore
}  // namespace platform
