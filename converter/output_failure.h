// The failure handler of the output assembly.
#pragma once

namespace converter {

// At the cursor, in the colours in force: "File <viewer file> was not
// found !" for a missing file, nothing for any other failure. The half-
// written TMP3$$$$.$$$ is removed; the scratch files stay. Then it waits for
// a key and ends.
void outputFailureHandler(int code);

// Removes TMP3$$$$.$$$ when this run created it. Never fails.
void discardUnfinishedOutput();

}  // namespace converter
