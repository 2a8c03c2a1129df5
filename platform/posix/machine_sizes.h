// Machine sizes of the POSIX targets (found through the target's include
// path by platform/limits.h). Memory is plentiful: buffers large enough that
// a long list is read and written in few system calls.
#pragma once
#include <cstdint>

namespace platform {

// Bytes read from a file per system call when reading sequentially.
inline constexpr int32_t kReadBufferBytes = 256 * 1024;

// Bytes buffered before a file opened for writing is written out.
inline constexpr int32_t kWriteBufferBytes = 256 * 1024;

// The longest line a file keeps whole for reading it line by line: here
// every line the text rule allows (32767 bytes).
inline constexpr int32_t kKeptLineBytes = 32767;

// Offsets, lengths and byte counts within a file: files of any size.
using FileOffset = int64_t;

// Lists of many megabytes: the common line (whole in the buffer, nothing
// dropped) is handed out after a single search for its end, past the
// general line path (runtime/line_reader.cpp). Both give the same lines.
inline constexpr bool kQuickPlainLines = true;

// File numbers 1 .. kFileNumbers may be used at once.
inline constexpr int kFileNumbers = 4;

// Storage for texts kept for a whole run (the viewer's area names): room
// for 450 texts of the longest length (32767), so an overlong name is
// caught by the length rule before storage runs out.
inline constexpr int64_t kTextStoreBytes = 450LL * 32767 + 4096;

}  // namespace platform
