// Where the command finds and puts its files, worked out from the options:
// the control file and the output beside the list unless given, the viewer
// file of the chosen language in the viewer folder, and the private scratch
// folder beside the output.
#pragma once
#include "runtime/folders.h"

namespace lstwrap {

// Fills command's paths from its options. False when a path would be too
// long (the reason line is then ready on the stream line).
bool workOutPaths();

// False when the output would replace one of the run's inputs (the
// complaint line is then ready on the stream line).
bool outputIsNoInput();

// The scratch folder beside the output, named after this run (leftovers.h),
// it and the output's scratch file in it registered for removal on a
// signal; the scratch folders of gone runs are removed first. False (reason line ready) when it cannot be made.
bool makeScratchFolder();
// Removes what is left in the scratch folder and the folder. Never fails.
void removeScratchFolder();

// `folder`, the folder separator, `name` into `out` (just `name` for an
// empty folder); false, with the complaint on the stream line, when too long.
bool joinPath(rt::PathBuffer& out, const char* folder, const char* name);

}  // namespace lstwrap
