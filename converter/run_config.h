// What one run of the converter's phases works on, settled before they
// start and not changed while they run: where each of its files is, how
// the output comes about, whether the screens are drawn, whether the
// operator's checks are made, and whom the scan tells what it finds.
// LSTWRAP makes one from its command tail (screenRun); the operator's
// command makes one from its options and paths. The phases take it whole
// (runPhases) and keep it for the run; nothing else tells them where to go.
#pragma once
#include <cstdint>

#include "runtime/text.h"

namespace converter {

// Where a file of the run is.
enum class PlaceKind {
  Name,  // an 8.3 name of the current directory, found ignoring letter case
  Path,  // a path taken exactly as given
};
struct Place {
  PlaceKind kind;
  rt::Text name;  // the name or path, shown in messages as it stands
};

// How the output comes about.
enum class OutputWay {
  // The scan writes the area index and the list copy to scratch files; the
  // assembly copies the viewer file, the index and the list copy into the
  // output in three steps (LSTWRAP's four steps on screen).
  ScratchFiles,
  // The scan writes the list copy straight into the output's copy region
  // and keeps the index in memory; the assembly then writes the viewer
  // file and the index with their filling in front. Every byte of the list
  // is written once.
  OnePass,
  // The scan alone: nothing is written.
  ScanOnly,
};

// Calls to the operator's command as the scan goes on (none for LSTWRAP).
struct RunEvents {
  void (*linesRead)(int32_t count);  // after every line, or run of lines, the scan loop reads
  void (*areaIndexed)(int64_t number, int64_t headingLine, rt::Text name);
};

struct RunConfig {
  Place controlFile;
  Place list;
  Place viewerFile;
  Place output;
  Place outputScratch;  // the output while it is written, renamed onto it when complete
  Place indexScratch;   // the scratch files of OutputWay::ScratchFiles
  Place listScratch;
  rt::Text scratchShown;  // where the scratch files are, as messages name it
  OutputWay way;
  bool screens;    // the progress screens drawn and Esc looked for
  bool checks;     // the findings behind the operator's warnings gathered
  bool listFirst;  // the list opened before the control file is read, so a missing list is told as such
  RunEvents events;
};

// LSTWRAP's run: the files by their 8.3 names in the current directory,
// the list and viewer file as the command tail chose them, the scratch
// files, every screen.
RunConfig screenRun(rt::Text listName, rt::Text viewerFileName);

// Runs control file, scan and assembly (the scan alone for
// OutputWay::ScanOnly) on `config`. Never returns: every end leaves
// through rt::endProgram.
[[noreturn]] void runPhases(const RunConfig& config);

// runPhases' steps for a caller that takes them one by one, to check and
// note things between them (the operator's command): the configuration
// kept and the start-up failure handler set; the list opened and closed
// (config.listFirst), so that a missing list is told as such. The phases
// themselves follow: readControlFile, scanAreas, assembleOutput.
void startRun(const RunConfig& config);
void checkListOpens();

}  // namespace converter
