// The file the running program was loaded from. ALLFILES.EXE is a viewer
// program with its area index and list behind it, so the viewer reads its
// own file under whatever name and in whatever folder it was started.
// (Naming another file as the program's own is in platform/test_seams.h.)
#pragma once

#include "platform/os_files.h"

namespace platform {
namespace osfiles {

// Opens the program's own file for reading from its first byte. Answers 0,
// or a failure code of the runtime's numbering (53 when the program has no
// file that can be found).
int openProgramFile(Handle* out);

}  // namespace osfiles
}  // namespace platform
