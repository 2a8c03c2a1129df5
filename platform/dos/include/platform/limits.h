// Machine sizes of the 16-bit DOS build, where code, data and stack share
// one 64 KB segment. Found before platform/limits.h by the DOS build's
// include path.
#pragma once
#include <cstdint>

namespace platform {

// Longest text the runtime handles. Shorter than elsewhere so that every
// text buffer fits the segment.
inline constexpr int32_t kMaxTextLength = 1024;

inline constexpr int32_t kReadBufferBytes = 1024;
inline constexpr int32_t kWriteBufferBytes = 1024;

inline constexpr int kFileNumbers = 4;

// The area names of any index that fits its region.
inline constexpr int64_t kTextStoreBytes = 15000;

inline constexpr int kScreenRows = 25;
inline constexpr int kScreenColumns = 80;

}  // namespace platform
