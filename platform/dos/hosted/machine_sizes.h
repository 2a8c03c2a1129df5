// Machine sizes of the DOS converter, LSTWRAP.EXE (found through its
// include path by platform/limits.h). Its segment limits are lifted at
// start-up, so its data may run past 64 KB of conventional memory; code
// and stack stay in the first 64 KB.
#pragma once
#include <cstdint>

namespace platform {

// Bytes read per DOS call when reading sequentially, and buffered before a
// file opened for writing is written out: a few sectors, so a list of
// megabytes costs few calls.
inline constexpr int32_t kReadBufferBytes = 8192;
inline constexpr int32_t kWriteBufferBytes = 8192;

// A list line is read, kept and copied whole, up to the longest line.
inline constexpr int32_t kKeptLineBytes = 32767;

// As on every DOS build: 32-bit offsets (files.cpp of the DOS side).
using FileOffset = int32_t;

// Lists are long: the quick path for plain lines pays for its code.
inline constexpr bool kQuickPlainLines = true;

// The converter uses file numbers 1 to 3.
inline constexpr int kFileNumbers = 3;

// The area names of any index that fits its region (15000 bytes).
inline constexpr int64_t kTextStoreBytes = 15000;

}  // namespace platform
