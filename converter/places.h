// Where the run's files are: the places of the run configuration, each
// opened, deleted and renamed here by what kind of place it is (an 8.3 name
// of the current directory or a path), so the phases name only the file's
// part in the run.
#pragma once
#include "converter/run_config.h"
#include "runtime/text.h"

namespace converter {

// The configuration of the run under way (runPhases keeps it).
const RunConfig& run();

void openControlFile(int number);
void openList(int number);
// The scan's scratch files (OutputWay::ScratchFiles).
void createIndexScratch(int number);
void createListScratch(int number);
void openIndexScratchForBytes(int number);
void openListScratchForBytes(int number);
void deleteIndexScratch();
void deleteListScratch();
void openViewerFile(int number);
void createOutputScratch(int number);
// Removes the half-written output if this run made it; never raises
// (failure handlers use it).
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
