// The assembly's 50-cell progress bar: full blocks for every two per cent,
// dark shade for the rest, with the per cent value in light red standing in
// for cells 24 to 28.
#pragma once
#include <cstdint>

namespace converter {

// Draws the whole bar from (row, column) and ends with a line end; leaves
// the colours bright white on blue.
void drawProgressBar(int64_t percent, int row, int column);

// Tests: hears of every bar drawn (the screen keeps only the last one).
// Lives outside the run's state, so it stays in force across runs.
using BarWatcher = void (*)(int64_t percent, int row);
void watchProgressBars(BarWatcher watcher);

}  // namespace converter
