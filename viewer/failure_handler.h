// The viewer's one failure handler and the two ends of the program it
// leads to. Every failure raised anywhere in the viewer, and the caller's
// request to leave, arrive here.
#pragma once

namespace viewer {

// The program's own failure code: Esc in the area menu.
inline constexpr int kLeaveRequest = 250;

// Exit statuses: the normal exit tells a calling script that all went
// well, the error exit and the silent end that it did not.
inline constexpr int kNormalStatus = 0;
inline constexpr int kErrorStatus = 1;

// Shows what the code calls for and ends the program.
void handleFailure(int code);

// A key (any key), a cleared screen, the end.
[[noreturn]] void errorExit();

// The farewell screen, a cleared light-grey-on-black screen, the end.
[[noreturn]] void normalExit();

}  // namespace viewer
