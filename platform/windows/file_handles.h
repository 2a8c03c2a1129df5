// The runtime's file handles are small numbers; the Win32 handles behind
// them are kept by files.cpp. Internal to platform/windows/.
#pragma once

#include "platform/os_files.h"
#include "platform/windows/win32.h"

namespace platform {
namespace osfiles {

// Keeps `file` as a new handle (a device is refused and closed); answers 0
// or a failure code.
int adoptHandle(win32::OsHandle file, Handle* out);

}  // namespace osfiles
}  // namespace platform
