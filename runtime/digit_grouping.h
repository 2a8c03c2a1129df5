// Thousands separators: a comma between groups of three integer digits,
// counted from the point. Kept apart from producing the digits.
#pragma once
#include <cstdint>

#include "runtime/text.h"

namespace rt {

// Commas that `digitCount` integer digits get (none for fewer than 4).
int separatorCount(int digitCount);

// Appends the digits (values 0-9) as characters, with commas between the
// groups when `separators` is on.
void appendGroupedDigits(TextRoom into, const uint8_t* digits, int count, bool separators);

}  // namespace rt
