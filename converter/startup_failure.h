// The failure handler of start-up, control file and area scan.
#pragma once

namespace converter {

// On a grey-on-black cleared screen: "File <name> was not found !" for a
// missing file (the message file name: the control file's while it is read,
// the list's after it), "File <list> is too large for ALLFILES.EXE !" for a
// list whose positions do not fit, "File <list> is one of LSTWRAP's scratch
// files !" for a list under a scratch file's name, nothing for any other
// failure. Then it waits for a key and ends (where no screens are drawn it
// ends at once). Scratch files already written stay; the output a one-pass
// scan was writing is removed.
void startupFailureHandler(int code);

}  // namespace converter
