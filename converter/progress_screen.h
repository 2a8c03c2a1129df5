// The converter's blue progress screen: a frame with the banner in its top
// line and a divider above the two status rows 23 and 24. The scan writes
// its rows 3 to 6, the assembly rows 8 to 17; row 24 tells the step.
#pragma once
#include "runtime/text.h"

namespace converter {

inline constexpr int kFirstTextColumn = 3;
inline constexpr int kStepRow = 24;

// Clears the screen blue and draws the frame.
void drawProgressFrame();

// Yellow on blue at row 24: "STEP 1/4", ..., "Completed !".
void showStep(rt::Text step);

}  // namespace converter
