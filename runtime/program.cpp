// The program runner. A run starts from a clean runtime; its body ends by
// returning, by endProgram, or by a raised failure that the phase's handler
// turns into an end. Every end is a jump back into runProgram's frame, so
// whatever the body was doing is dropped and runProgram returns the status.
//
// One run at a time: a body must not call runProgram again.
#include "runtime/program.h"

#include <csetjmp>

#include "platform/display.h"
#include "platform/keyboard.h"
#include "platform/os_process.h"
#include "platform/test_seams.h"
#include "runtime/console.h"
#include "runtime/files.h"
#include "runtime/runner.h"
#include "runtime/text_store.h"

namespace rt {

namespace {

enum Jump : int { kStart = 0, kFailureJump = 1, kEndJump = 2 };

struct Runner {
  jmp_buf jump;
  bool running;       // a runProgram frame is there to jump to
  bool handling;      // the phase's handler runs now
  bool keepIo;        // the test opened display and keyboard itself
  int failureCode;
  int status;
  ProgramBody body;
  StateReset reset;
};

Runner run;

// A unit run by catchFailure: where a failure raised outside a run goes.
struct Catcher {
  jmp_buf jump;
  bool active;
};

Catcher catcher;

void startRun() {
  resetFiles();
  resetTextStore();
  resetConsole();
  runner::forgetHandler();
  if (run.reset != nullptr) run.reset();
  if (!run.keepIo) {
    platform::display::open();
    platform::keyboard::open();
  }
  run.keepIo = false;
  platform::process::installSignalHandlers();
}

// Runs in runProgram's frame after a raise; never returns.
[[noreturn]] void handleFailure() {
  const FailureHandler handler = runner::currentHandler();
  if (run.handling || handler == nullptr) endProgram(1);
  run.handling = true;
  handler(run.failureCode);
  endProgram(1);
}

void closeEverything() {
  closeAllFiles();
  platform::display::close(screen());
  platform::keyboard::close();
}

}  // namespace

int runProgram(ProgramBody body, StateReset reset) {
  run.body = body;
  run.reset = reset;
  run.handling = false;
  run.failureCode = 0;
  run.status = 0;
  run.running = true;
  switch (setjmp(run.jump)) {
    case kStart:
      startRun();
      run.body();
      endProgram(0);
    case kFailureJump:
      handleFailure();
    default:
      break;
  }
  run.running = false;
  run.handling = false;
  return run.status;
}

void endProgram(int status) {
  closeEverything();
  if (!run.running) platform::process::exitProcess(status);
  run.status = status;
  longjmp(run.jump, kEndJump);
}

void keepIoForNextRun() { run.keepIo = true; }

int catchFailure(UnitBody body, void* context) {
  if (run.running || catcher.active) return 0;
  const int code = setjmp(catcher.jump);
  if (code == 0) {
    catcher.active = true;
    body(context);
  }
  catcher.active = false;
  return code;
}

void runNextWithoutScreenOrKeys() {
  platform::display::openAs(platform::display::Side::Silent, nullptr);
  static const uint8_t kNoKeys[1] = {0};
  platform::keyboard::openScript(kNoKeys, 0);
  run.keepIo = true;
}

namespace runner {

void failureRaised(int code) {
  if (!run.running && catcher.active) longjmp(catcher.jump, code != 0 ? code : 1);
  if (!run.running) {
    closeAllFiles();
    platform::process::exitProcess(1);
  }
  run.failureCode = code;
  longjmp(run.jump, kFailureJump);
}

}  // namespace runner
}  // namespace rt
