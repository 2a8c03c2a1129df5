// Scratch folders that runs ended by force (kill -KILL, a power cut) left
// beside the output. A run names its folder after its process number and
// this boot of the machine, so a later run in that folder can tell when the
// owner is provably gone: the folder is of another boot (every process of
// that boot has ended), or no process of that number runs now. Only then,
// and only for a folder of this user, are the run's scratch files in it and
// the folder removed, with a line on standard error that says so.
#pragma once
#include "runtime/folders.h"

namespace lstwrap {

// ".lstwrap-<process>-<boot>-XXXXXX", the pattern of this run's scratch
// folder name (makePrivateFolder replaces the Xs).
inline constexpr int kScratchNameRoom = 64;
void scratchFolderPattern(char (&out)[kScratchNameRoom]);

// Removes the scratch folders of gone runs from `folder` ("": the current
// one). Never fails; what it cannot remove stays.
void removeLeftovers(const char* folder);

}  // namespace lstwrap
