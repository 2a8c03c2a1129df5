// Failure codes and how they travel.
//
// A failing operation raises a code; control jumps (longjmp, which the
// address sanitizer understands) to the program's runner, which calls the
// handler installed for the current phase. Nothing with a non-trivial
// destructor may live across a call that can raise.
#pragma once
#include <cstdint>

#include "platform/failure_codes.h"

namespace rt {

enum Failure : int {
  kArgumentOutOfRange = platform::failures::kArgumentOutOfRange,
  kOverflow = platform::failures::kOverflow,
  kOutOfMemory = platform::failures::kOutOfMemory,
  kSubscriptOutOfRange = platform::failures::kSubscriptOutOfRange,
  kDivisionByZero = platform::failures::kDivisionByZero,
  kTypeMismatch = platform::failures::kTypeMismatch,
  kOutOfTextStorage = platform::failures::kOutOfTextStorage,
  kDeviceTimeout = platform::failures::kDeviceTimeout,
  kDeviceFault = platform::failures::kDeviceFault,
  kBadFileNumber = platform::failures::kBadFileNumber,
  kFileNotFound = platform::failures::kFileNotFound,
  kBadFileMode = platform::failures::kBadFileMode,
  kFileAlreadyOpen = platform::failures::kFileAlreadyOpen,
  kDeviceIoError = platform::failures::kDeviceIoError,
  kFileAlreadyExists = platform::failures::kFileAlreadyExists,
  kDiskFull = platform::failures::kDiskFull,
  kInputPastEnd = platform::failures::kInputPastEnd,
  kBadRecordNumber = platform::failures::kBadRecordNumber,
  kBadFileName = platform::failures::kBadFileName,
  kTooManyFiles = platform::failures::kTooManyFiles,
  kDeviceUnavailable = platform::failures::kDeviceUnavailable,
  kPermissionDenied = platform::failures::kPermissionDenied,
  kDiskNotReady = platform::failures::kDiskNotReady,
  kDiskMediaError = platform::failures::kDiskMediaError,
  kPathFileAccessError = platform::failures::kPathFileAccessError,
  kPathNotFound = platform::failures::kPathNotFound,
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
