// Running a program so that its end is a jump back to the runner: main()
// returns what runProgram returns, and an in-process test calls runProgram
// the same way and gets the exit status back.
#pragma once
#include <cstdint>

#include "platform/limits.h"

namespace rt {

// The longest command tail a program is given: the text rule's 32767 bytes,
// or what the machine passes at most (DOS: 127).
inline constexpr int32_t kLongestCommandTail = platform::kCommandTailBytes;

using ProgramBody = void (*)();
using StateReset = void (*)();

// Resets the runtime (files, texts, console, handler), calls `reset` (the
// program's own module state), opens display and keyboard unless a test
// has opened them already via keepIoForNextRun(), runs `body` and returns
// the exit status. A body that returns ends with status 0.
int runProgram(ProgramBody body, StateReset reset);

// Closes all files, hands the final screen to the display, restores the
// keyboard and jumps back to runProgram with `status`.
[[noreturn]] void endProgram(int status);

// Runs `body(context)` outside any program run (a unit on its own, in a
// test or a fuzz target): a failure it raises comes back as its code, 0
// when none was raised, instead of ending the process. Nothing is reset or
// opened; files the body left open stay open. Not inside a run.
using UnitBody = void (*)(void* context);
int catchFailure(UnitBody body, void* context);

// The next runProgram draws no screen and reads no key: the display is
// silent and every key wait returns at once (a program run from scripts,
// whose lines go to the standard streams instead).
void runNextWithoutScreenOrKeys();

// Tests: the next runProgram uses the display and keyboard as they were
// opened by the test (openAs / openScript) instead of opening them.
void keepIoForNextRun();

}  // namespace rt
