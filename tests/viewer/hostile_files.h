// Hostile ALLFILES.EXE contents shared by the viewer's hostile-file tests and
// the DOS screen comparison.
#pragma once
#include <cstddef>
#include <string>

#include "allfiles_builder.h"

namespace viewer_test {

// Areas whose names and lines are full of control bytes, escape sequences
// and every byte value, with a plain area behind them.
AllFiles hostileAreas();

// The longest index line the viewer takes, on every machine; one byte more
// is a damaged index.
inline constexpr size_t kLongestIndexLine = 512;
// The most bytes the names of an index hold together (what its region holds).
inline constexpr size_t kMostNameBytes = 14999;

// Which line of the index is drawn out.
enum class IndexLine {
  First,        // the lead-line number (blanks in front)
  Position,     // the second area's position (blanks in front)
  Name,         // the second area's name (blanks after it)
  DroppedName,  // the name of a 451st pair, read and dropped
};

// A sound file of a few areas (451 for DroppedName) whose `line` is
// `length` bytes long as the viewer reads it, its meaning unchanged.
AllFiles withLongIndexLine(IndexLine line, size_t length);
std::string indexLineName(IndexLine line);  // "FirstLine", ... for test names

// A file of areas with names of at most 70 characters, as the converter
// writes them, that together hold `nameBytes` bytes.
AllFiles withNamesTotalling(size_t nameBytes);

}  // namespace viewer_test
