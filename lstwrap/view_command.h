// `lstwrap view FILE`: any ALLFILES.EXE (made for DOS, for DOS and Windows,
// or for Linux) shown in this terminal by the viewer's own code, in the
// edition its bytes carry, with the file taken as the viewer's own file:
// the same screens, keys and statuses as running it there, no DOS box and
// no executable bit needed.
#pragma once

namespace lstwrap {

// `argv[0]` is "view"; the options and FILE follow. Answers the viewer's
// status (0 its normal exit, 1 its error exit), 2 for a refusal before
// the viewer starts (wrong usage, a file that cannot be read, holds no
// viewer program, or does not tell its edition), with the reason on
// standard error.
int runView(int argc, const char* const* argv);

// Whether the command line asks for `view`.
bool asksForView(int argc, const char* const* argv);

}  // namespace lstwrap
