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

// The converter uses file numbers 1 to 3, and reads lines from one of them
// at a time (the control file, then the list); the others are written or
// read by the block, and need no kept line.
inline constexpr int kFileNumbers = 3;
inline constexpr int kLineReadingFiles = 1;

// DOS passes at most 127 bytes of command tail in the program segment
// prefix, so every text built from it is short: the reason lines and the
// texts formatted for the screen hold it and some words.
inline constexpr int32_t kCommandTailBytes = 127;
inline constexpr int32_t kStreamLineBytes = 1024;
inline constexpr int32_t kFormattedTextBytes = 1024;

// A DOS path (int 21h function 60h) fits 128 bytes with its NUL.
inline constexpr int32_t kLongestPathBytes = 127;

// The area names of any index that fits its region (15000 bytes).
inline constexpr int64_t kTextStoreBytes = 15000;

}  // namespace platform
