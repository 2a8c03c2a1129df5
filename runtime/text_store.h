// Storage for texts that are kept for the whole run (the viewer's area
// names). Its size is the platform's constant; running out is failure 14.
#pragma once
#include "platform/limits.h"
#include "runtime/text.h"

namespace rt {

// The bytes the store holds on this machine.
inline constexpr int64_t kTextStoreRoom = platform::kTextStoreBytes;

// Copies `t` into the store, filled with blanks on the right to at least
// `width` bytes (0: no filling). Failure 5 when the result would exceed
// 32767 bytes, failure 14 when the store is full.
Text keepText(Text t, int32_t width = 0);

// Empties the store (program start).
void resetTextStore();

int64_t textStoreUsed();

}  // namespace rt
