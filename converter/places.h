// Where the run's files are. LSTWRAP names them by 8.3 names in the current
// directory; the operator's command gives paths for the control file, the
// list, the viewer file and the output, with the scratch files in a private
// folder of its own. The phases open, delete and rename through here, so
// both commands share every other line of them.
#pragma once
#include "runtime/text.h"

namespace converter {

// The operator's command: from now on the run's files are these paths.
// Called after the state's reset, before the phases run.
struct PathPlaces {
  rt::Text controlFile;
  rt::Text list;
  rt::Text viewerFile;
  rt::Text output;
  rt::Text scratchFolder;  // empty: nothing is written (scan only)
};
void usePaths(const PathPlaces& places);
bool usingPaths();

void openControlFile(int number);
void openList(int number);
// The scan's scratch files; with no scratch folder they go nowhere.
void createIndexScratch(int number);
void createListScratch(int number);
void openIndexScratchForBytes(int number);
void openListScratchForBytes(int number);
void deleteIndexScratch();
void deleteListScratch();
void openViewerFile(int number);
void createOutputScratch(int number);
// Removes the half-written output; never raises (failure handlers use it).
void discardOutputScratch();
// Puts the finished output in place by one rename.
void putOutputInPlace();

// The names the messages show.
rt::Text controlFileShown();
rt::Text listShown();
rt::Text viewerFileShown();
rt::Text outputShown();
// Where the scratch files are written: their folder, or the index's name.
rt::Text scratchShown();

}  // namespace converter
