// The output assembly, steps 2 to 4: ALLFILES.EXE is the viewer file filled
// with blanks to 40000 bytes, the area index filled with blanks to 15000
// bytes, and the list copy. It is written as TMP3$$$$.$$$ and renamed when
// complete, so a run that fails leaves an earlier ALLFILES.EXE as it was.
// In one pass the list copy is in place already and only the first two
// regions are written, in front of it.
#pragma once

namespace converter {

// Writes ALLFILES.EXE, removes the scratch files and, where the screens are
// drawn, waits for a key on the completion screen. Never returns.
[[noreturn]] void assembleOutput();

// The area index the scan wrote leaves a blank of region 2's filling, or
// the run ends with the refusal (the scan alone checks it too, so that it
// ends as a run that writes would).
void checkIndexFits();

}  // namespace converter
