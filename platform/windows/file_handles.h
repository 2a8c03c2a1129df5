// The runtime's file handles are small numbers; the Win32 handles behind
// them are kept by files.cpp. Internal to platform/windows/.
#pragma once

#include "platform/failure_codes.h"
#include "platform/os_files.h"
#include "platform/shared/dos_errors.h"
#include "platform/windows/win32.h"

namespace platform {
namespace osfiles {

// Keeps `file` as a new handle (a device is refused and closed); answers 0
// or a failure code.
int adoptHandle(win32::OsHandle file, Handle* out);

// The failure code for the calling thread's last Win32 error. Windows keeps
// DOS's own numbers for its file errors up to 50h; of its own, a full disk
// and a name it cannot take have codes that say so.
inline int failureForLastError() {
  constexpr win32::Dword kErrorDiskFull = 112, kErrorInvalidName = 123;
  const win32::Dword error = win32::GetLastError();
  if (error == kErrorDiskFull) return failures::kDiskFull;
  if (error == kErrorInvalidName) return failures::kBadFileName;
  return error <= 0xFFFF ? doserrors::failureForError(static_cast<uint16_t>(error)) : failures::kDeviceIoError;
}

}  // namespace osfiles
}  // namespace platform
