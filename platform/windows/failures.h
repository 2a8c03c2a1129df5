// The failure codes the Windows side answers with. Win32 file error codes up
// to 0x50 are DOS's own, so they are read with the DOS side's table.
// Internal to platform/windows/.
#pragma once
#include <cstdint>

namespace platform {
namespace windows {

inline constexpr int kOutOfMemory = 7;
inline constexpr int kNotFound = 53;
inline constexpr int kDiskFull = 61;
inline constexpr int kBadPosition = 63;
inline constexpr int kTooManyFiles = 67;
inline constexpr int kAccessError = 75;
inline constexpr int kPathNotFound = 76;

// The failure code for a Win32 error code (GetLastError).
int failureForError(uint32_t error);

}  // namespace windows
}  // namespace platform
