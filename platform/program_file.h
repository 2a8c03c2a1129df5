// The file the running program was loaded from. ALLFILES.EXE is a viewer
// program with its area index and list behind it, so the viewer reads its
// own file under whatever name and in whatever folder it was started.
#pragma once

#include "platform/os_files.h"

namespace platform {
namespace osfiles {

// Opens the program's own file for reading from its first byte. Answers 0,
// or a failure code of the runtime's numbering (53 when the program has no
// file that can be found).
int openProgramFile(Handle* out);

// From now on the file at `path` counts as the program's own; nullptr: the
// program has none (a host build of the viewer, which carries no data, and
// the in-process tests).
void setProgramFile(const char* path);

}  // namespace osfiles
}  // namespace platform
