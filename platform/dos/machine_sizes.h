// Machine sizes of the 16-bit DOS build (found through the target's include
// path by platform/limits.h), where code, data and stack share one 64 KB
// segment with room for about 40 KB of data.
#pragma once
#include <cstdint>

namespace platform {

// Bytes read from a file per DOS call when reading sequentially, and
// buffered before a file opened for writing is written out.
inline constexpr int32_t kReadBufferBytes = 2048;
inline constexpr int32_t kWriteBufferBytes = 512;

// The longest line a file keeps whole when read line by line; the viewer
// needs the start of a line only (an index line, a screen row), and reads
// past the rest.
inline constexpr int32_t kKeptLineBytes = 512;

// Offsets, lengths and byte counts within a file. DOS moves a file's
// offset by 32 bits (int 21h function 42h) and FAT16 files end below 2 GB,
// so 32 bits hold every position the machine reaches, and spare the 16-bit
// code the much longer 64-bit arithmetic. Lengths past 2 GB (FAT32) are
// held as the largest (files.cpp).
using FileOffset = int32_t;

// The viewer reads a few hundred short lines: the general line path alone
// serves, and the quick one's code stays out of the program.
inline constexpr bool kQuickPlainLines = false;

// File numbers 1 .. kFileNumbers may be used at once.
inline constexpr int kFileNumbers = 4;

// The area names of any index that fits its region (15000 bytes).
inline constexpr int64_t kTextStoreBytes = 15000;

}  // namespace platform
