// Sizes that depend on the machine the programs run on. A 16-bit real-mode
// build shrinks these; everything above the platform layer takes them from here.
#pragma once
#include <cstdint>

namespace platform {

// Longest text the runtime handles (a line, a name, a concatenation).
inline constexpr int32_t kMaxTextLength = 32767;

// Bytes read from a file per system call when reading sequentially.
inline constexpr int32_t kReadBufferBytes = 64 * 1024;

// Bytes buffered before a file opened for writing is written out.
inline constexpr int32_t kWriteBufferBytes = 64 * 1024;

// File numbers 1 .. kFileNumbers may be used at once.
inline constexpr int kFileNumbers = 4;

// Storage for texts kept for a whole run (the viewer's area names):
// room for 450 texts of the longest length, so an overlong name is
// caught by the length rule before storage runs out.
inline constexpr int64_t kTextStoreBytes = 450LL * kMaxTextLength + 4096;

// Screen geometry of the text console.
inline constexpr int kScreenRows = 25;
inline constexpr int kScreenColumns = 80;

}  // namespace platform
