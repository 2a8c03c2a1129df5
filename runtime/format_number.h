// One numeric field of a pattern, filled with a number.
#pragma once
#include "runtime/text.h"

namespace rt {

struct NumericField {
  int positions;       // P: every # and separator comma before the point
  int digitPositions;  // every # of the field, before and after the point
  int decimals;        // D: the # after the point
  bool hasPoint;
  bool separators;
};

// Appends `value` as the field shows it. A field of 25 or more positions
// (point included) is failure 5; a value that is not finite is failure 6.
void appendNumericField(TextRoom into, const NumericField& field, double value);

}  // namespace rt
