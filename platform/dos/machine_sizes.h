// Machine sizes of the 16-bit DOS build (found through the target's include
// path by platform/limits.h), where code, data and stack share one 64 KB
// segment with room for about 40 KB of data.
#pragma once
#include <cstdint>

namespace platform {

// Bytes of a text buffer: far less than the longest text, so that every
// buffer fits the segment.
inline constexpr int32_t kTextBufferBytes = 1024;

inline constexpr int32_t kReadBufferBytes = 1024;
inline constexpr int32_t kWriteBufferBytes = 1024;

inline constexpr int kFileNumbers = 4;

// The area names of any index that fits its region.
inline constexpr int64_t kTextStoreBytes = 15000;

}  // namespace platform
