// The command runs the converter's own phases (control file, scan,
// assembly) on paths, with no screen and no key: the phases' screens go to
// the runtime's silent display, their key waits return at once, and what
// the operator reads are the lines on the standard streams, written once
// the run is over.
#include "lstwrap/run.h"

#include "converter/area_scan.h"
#include "converter/assembly.h"
#include "converter/control_file.h"
#include "converter/exit_status.h"
#include "converter/places.h"
#include "converter/reason.h"
#include "converter/startup_failure.h"
#include "converter/state.h"
#include "lstwrap/paths.h"
#include "lstwrap/report.h"
#include "lstwrap/state.h"
#include "runtime/failure.h"
#include "runtime/files.h"
#include "runtime/program.h"
#include "runtime/streams.h"

namespace lstwrap {

namespace {

using converter::state;

// The line that ends the run is already on the stream line.
[[noreturn]] void endWithLine(int status) {
  command.lineReady = true;
  rt::endProgram(status);
}

void onAreaIndexed(int64_t number, int64_t headingLine, rt::Text name) {
  if (command.options.areasOnly) writeArea(number, headingLine, name);
}

void handOverToTheConverter() {
  const Options& o = command.options;
  converter::CommandState& c = state.command;
  c.listName = o.list;
  c.messageFileName = o.list;
  c.viewerFileName = rt::cstr(command.viewerFile);
  converter::PathPlaces places{rt::cstr(command.control), o.list, rt::cstr(command.viewerFile),
                               rt::cstr(command.output), rt::cstr(command.scratchFolder)};
  converter::usePaths(places);
  state.checks.enabled = true;
  state.events = converter::RunEvents{progressWhileReading, onAreaIndexed, progressWhileWriting};
}

void lstwrapMain() {
  rt::setFailureHandler(converter::startupFailureHandler);
  Options& o = command.options;
  if (!parseOptions(command.argc, command.argv, o)) endWithLine(converter::kStatusUsage);
  if (o.help || o.version) {
    o.help ? writeHelp() : writeVersion();
    rt::endProgram(converter::kStatusWritten);
  }
  if (!workOutPaths()) endWithLine(converter::kStatusFailed);
  if (!o.areasOnly && !outputIsNoInput()) endWithLine(converter::kStatusUsage);
  if (!o.areasOnly && !makeScratchFolder()) endWithLine(converter::kStatusFailed);
  handOverToTheConverter();
  // A missing list is told as such, not as the missing control file beside it.
  state.outcome.step = converter::Step::List;
  rt::openPath(converter::kListFile, o.list, rt::FileMode::SequentialRead);
  rt::closeFile(converter::kListFile);
  converter::readControlFile();
  converter::scanAreas();
  if (o.areasOnly) rt::endProgram(converter::kStatusWritten);
  converter::assembleOutput();
}

}  // namespace

int runLstwrap(int argc, const char* const* argv) {
  rt::ensureStandardStreams();
  rt::noteSignalEnds("lstwrap");
  setArguments(argc, argv);
  rt::runNextWithoutScreenOrKeys();
  const int status = rt::runProgram(lstwrapMain, resetCommandState);
  eraseProgress();
  removeScratchFolder();
  if (command.lineReady) {
    rt::writeStreamLine(rt::Stream::Error);
    return status;
  }
  if (command.options.help || command.options.version) return status;
  writeWarnings();
  if (converter::hasReason()) {
    converter::writeReason(rt::lit("lstwrap"));
  } else if (status == converter::kStatusWritten && !command.options.quiet) {
    writeSummary();
  }
  return status;
}

}  // namespace lstwrap
