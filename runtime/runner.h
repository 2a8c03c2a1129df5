// Between the failure door and the program runner (inside the runtime only).
#pragma once

#include "runtime/failure.h"

namespace rt {
namespace runner {

// Hands a raised code to the active run; with no run active the process
// ends with status 1 after closing its files.
[[noreturn]] void failureRaised(int code);

// The handler of the current phase (nullptr: none installed yet).
FailureHandler currentHandler();
void forgetHandler();

}  // namespace runner
}  // namespace rt
