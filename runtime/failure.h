// Failure codes and how they travel.
//
// A failing operation raises a code; control jumps (longjmp, which the
// address sanitizer understands) to the program's runner, which calls the
// handler installed for the current phase. Nothing with a non-trivial
// destructor may live across a call that can raise.
#pragma once
#include <cstdint>

namespace rt {

enum Failure : int {
  kArgumentOutOfRange = 5,
  kOverflow = 6,
  kOutOfMemory = 7,
  kSubscriptOutOfRange = 9,
  kDivisionByZero = 11,
  kTypeMismatch = 13,
  kOutOfTextStorage = 14,
  kDeviceTimeout = 24,
  kDeviceFault = 25,
  kBadFileNumber = 52,
  kFileNotFound = 53,
  kBadFileMode = 54,
  kFileAlreadyOpen = 55,
  kDeviceIoError = 57,
  kFileAlreadyExists = 58,
  kDiskFull = 61,
  kInputPastEnd = 62,
  kBadRecordNumber = 63,
  kBadFileName = 64,
  kTooManyFiles = 67,
  kDeviceUnavailable = 68,
  kPermissionDenied = 70,
  kDiskNotReady = 71,
  kDiskMediaError = 72,
  kPathFileAccessError = 75,
  kPathNotFound = 76,
};

// A handler receives the code. It ends the program with endProgram(); if it
// returns, the program ends with status 1.
using FailureHandler = void (*)(int code);

// Replaces the handler for the phase that starts now.
void setFailureHandler(FailureHandler handler);

// Never returns: jumps to the runner, which calls the current handler.
// A failure raised while a handler runs ends the program with status 1.
[[noreturn]] void raiseFailure(int code);

}  // namespace rt
