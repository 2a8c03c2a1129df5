// The failure handler of the current phase and the raise operation.
#include "runtime/failure.h"

#include "runtime/runner.h"

namespace rt {

namespace {

struct FailureState {
  FailureHandler handler;
};

FailureState failures;

}  // namespace

void setFailureHandler(FailureHandler handler) { failures.handler = handler; }

void raiseFailure(int code) { runner::failureRaised(code); }

namespace runner {

FailureHandler currentHandler() { return failures.handler; }

void forgetHandler() { failures.handler = nullptr; }

}  // namespace runner
}  // namespace rt
