#include "runtime/digit_grouping.h"

namespace rt {

namespace {
constexpr int kGroupSize = 3;
}

int separatorCount(int digitCount) { return digitCount > 0 ? (digitCount - 1) / kGroupSize : 0; }

void appendGroupedDigits(TextRoom into, const uint8_t* digits, int count, bool separators) {
  for (int i = 0; i < count; ++i) {
    int remaining = count - i;  // digits from this one to the point
    if (separators && i > 0 && remaining % kGroupSize == 0) appendByte(into, ',');
    appendByte(into, static_cast<uint8_t>('0' + digits[i]));
  }
}

}  // namespace rt
