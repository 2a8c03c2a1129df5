// The operator's command's own state for one run, beside the converter's:
// its options, the paths it worked out, its scratch folder and its
// progress line. One place, reset at the start of every run.
#pragma once
#include <cstdint>

#include "lstwrap/options.h"
#include "lstwrap/viewer_kinds.h"
#include "runtime/folders.h"

namespace lstwrap {

struct CommandState {
  int argc;
  const char* const* argv;
  Options options;
  rt::PathBuffer listFolder;
  rt::PathBuffer control;
  rt::PathBuffer output;
  rt::PathBuffer viewerFolder;
  rt::PathBuffer viewerFile;
  ProgramKind viewerKind;  // found in the viewer file before the list is read
  int64_t viewerLength;
  rt::PathBuffer scratchFolder;  // empty until made
  rt::PathBuffer scratchFile;    // the output while it is written, in that folder
  int64_t indexBytes;  // --areas: the index the run would write, so far
  bool lineReady;  // the line that ends the run waits on the stream line
  bool progressShown;
  int64_t progressAt;  // milliseconds of the last progress line
  int32_t linesSinceClock;
  enum class Progress : uint8_t { NotAsked, Wanted, NotWanted } progress;  // asked once a run
};

extern CommandState command;

// The arguments of the next run (main hands them over; they outlive it).
void setArguments(int argc, const char* const* argv);
void resetCommandState();

}  // namespace lstwrap
