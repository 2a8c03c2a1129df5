// DOS error codes and the failure codes they become. Windows keeps DOS's own
// numbers for its file errors up to 0x50, so the DOS side and a Windows side
// read the same table. Header only: a side that does not include it pays
// nothing for it.
#pragma once
#include <cstdint>

#include "platform/failure_codes.h"

namespace platform {
namespace doserrors {

// The failure code for what a disk error handler was told about a device
// (the low byte of DI).
inline int failureForDevice(uint16_t code) {
  switch (code & 0xFF) {
    case 0x00: return failures::kPermissionDenied;     // write-protected
    case 0x01: return failures::kDeviceUnavailable;    // unknown unit
    case 0x02: return failures::kDiskNotReady;         // drive not ready
    case 0x04:                                         // data error (CRC)
    case 0x06:                                         // seek error
    case 0x07:                                         // unknown media
    case 0x08: return failures::kDiskMediaError;       // sector not found
    case 0x09: return failures::kDeviceFault;          // printer out of paper
    default: return failures::kDeviceIoError;          // read, write or general fault
  }
}

struct ErrorPair {
  uint8_t dosError, failure;
};
inline constexpr ErrorPair kFailures[] = {
    {0x02, failures::kFileNotFound},        {0x03, failures::kPathNotFound},
    {0x04, failures::kTooManyFiles},        {0x05, failures::kPathFileAccessError},
    {0x06, failures::kBadFileNumber},       {0x08, failures::kOutOfMemory},
    {0x0F, failures::kDeviceUnavailable},   {0x12, failures::kFileNotFound},
    {0x13, failures::kPermissionDenied},    {0x15, failures::kDiskNotReady},
    {0x17, failures::kDiskMediaError},      {0x19, failures::kDiskMediaError},
    {0x1A, failures::kDiskMediaError},      {0x1B, failures::kDiskMediaError},
    {0x20, failures::kPathFileAccessError} /* sharing */,
    {0x21, failures::kPathFileAccessError} /* lock */,
    {0x27, failures::kDiskFull},            {0x50, failures::kFileAlreadyExists},
};

// The failure code for a DOS error code; any code not in the table is a
// device input/output error.
inline int failureForError(uint16_t error) {
  for (const ErrorPair& pair : kFailures) {
    if (pair.dosError == error) return pair.failure;
  }
  return failures::kDeviceIoError;
}

}  // namespace doserrors
}  // namespace platform
