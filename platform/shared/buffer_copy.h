// Copying between two open files through a buffer of the caller's, for the
// file sides (internal to the platform layer).
#pragma once
#include <cstdint>

#include "platform/os_files.h"

namespace platform {
namespace osfiles {

// Copies up to `count` bytes from `from` to `to` at their offsets with the
// side's own read and write, `room` bytes at a time through `buffer`.
// Adds what went out to *copied; stops early only when `from` has ended;
// answers the first failing read's or write's code, else 0.
int copyThroughBuffer(Handle from, Handle to, FileOffset count, FileOffset* copied, uint8_t* buffer,
                      FileOffset room);

}  // namespace osfiles
}  // namespace platform
