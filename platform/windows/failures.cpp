#include "platform/windows/failures.h"

namespace platform {
namespace windows {

namespace {

struct ErrorPair {
  uint16_t error;
  uint8_t failure;
};
constexpr ErrorPair kFailures[] = {
    {0x02, kNotFound},     {0x03, kPathNotFound},  {0x04, kTooManyFiles},
    {0x05, kAccessError},  {0x06, 52} /* invalid handle */,  {0x08, kOutOfMemory},
    {0x0F, 68} /* drive */, {0x12, kNotFound},                {0x13, 70} /* write-protected */,
    {0x15, 71} /* not ready */, {0x17, 72} /* media */,       {0x19, 72},
    {0x1A, 72},            {0x1B, 72},                        {0x20, kAccessError} /* sharing */,
    {0x21, kAccessError} /* lock */, {0x27, kDiskFull},       {0x50, 58} /* file exists */,
    {0x70, kDiskFull} /* not enough room on the disk */,      {0x7B, 64} /* bad file name */,
};

}  // namespace

int failureForError(uint32_t error) {
  for (const ErrorPair& pair : kFailures) {
    if (pair.error == error) return pair.failure;
  }
  return 57;
}

}  // namespace windows
}  // namespace platform
