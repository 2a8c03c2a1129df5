// Machine sizes of the Windows console viewer (found through the target's
// include path by platform/limits.h). A 32-bit process has memory enough for
// the sizes of the POSIX targets; the zero-filled tables cost the program
// file nothing.
#pragma once
#include <cstdint>

namespace platform {

// Bytes read from a file per call when reading sequentially, and buffered
// before a file opened for writing is written out.
inline constexpr int32_t kReadBufferBytes = 16 * 1024;
inline constexpr int32_t kWriteBufferBytes = 4 * 1024;

// Every line the text rule allows (32767 bytes) is kept whole.
inline constexpr int32_t kKeptLineBytes = 32767;

// Offsets within a file: SetFilePointer moves by 64 bits.
using FileOffset = int64_t;

// The viewer reads a few hundred short lines: the general line path alone
// serves, and the quick one's code stays out of the program.
inline constexpr bool kQuickPlainLines = false;

// File numbers 1 .. kFileNumbers may be used at once.
inline constexpr int kFileNumbers = 4;

// As on the POSIX targets: room for 450 texts of the longest length, so an
// overlong name is caught by the length rule before storage runs out.
inline constexpr int64_t kTextStoreBytes = 450LL * 32767 + 4096;

}  // namespace platform
