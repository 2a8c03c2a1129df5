// One run of the operator's command, from its arguments to its exit status,
// with every line it writes on the standard streams. main calls it; tests
// call it in-process.
#pragma once

namespace lstwrap {

int runLstwrap(int argc, const char* const* argv);

}  // namespace lstwrap
