// How a run of the converter ends, as the calling script sees it.
#pragma once

namespace converter {

inline constexpr int kStatusWritten = 0;  // ALLFILES.EXE written
inline constexpr int kStatusFailed = 1;   // every other end
inline constexpr int kStatusUsage = 2;    // the usage screen

// The converter's own failure code: a position value would not fit the
// viewer's signed 32-bit numbers, so the list cannot go into ALLFILES.EXE.
inline constexpr int kListTooLarge = 240;
// The list's name is one of the run's scratch files, which would empty or
// delete it.
inline constexpr int kListIsScratchFile = 241;

}  // namespace converter
