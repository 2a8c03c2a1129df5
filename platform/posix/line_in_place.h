// Whether standard error's current line is one written in place (a
// progress line on a terminal), so that a signal's note erases it first
// instead of being glued to it. Set by the in-place writes, read by the
// signal handler (internal to the POSIX side).
#pragma once

namespace platform {
namespace process {

void noteErrorLineInPlace(bool inPlace);

}  // namespace process
}  // namespace platform
