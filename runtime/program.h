// Running a program so that its end is a jump back to the runner: main()
// returns what runProgram returns, and an in-process test calls runProgram
// the same way and gets the exit status back.
#pragma once

namespace rt {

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

// The next runProgram draws no screen and reads no key: the display is
// silent and every key wait returns at once (a program run from scripts,
// whose lines go to the standard streams instead).
void runNextWithoutScreenOrKeys();

// Tests: the next runProgram uses the display and keyboard as they were
// opened by the test (openAs / openScript) instead of opening them.
void keepIoForNextRun();

}  // namespace rt
