// The command runs the converter's own phases (control file, scan,
// assembly) on paths, with no screen and no key: the run it hands them
// draws nothing and waits for nothing (and the runtime's display is the
// silent one besides), and what the operator reads are the lines on the
// standard streams, written once the run is over.
#include "lstwrap/run.h"

#include "converter/exit_status.h"
#include "converter/reason.h"
#include "converter/run_config.h"
#include "converter/startup_failure.h"
#include "converter/area_scan.h"
#include "converter/assembly.h"
#include "converter/control_file.h"
#include "converter/state.h"
#include "layout/layout.h"
#include "lstwrap/area_warnings.h"
#include "lstwrap/control_warnings.h"
#include "lstwrap/early_checks.h"
#include "lstwrap/paths.h"
#include "lstwrap/report.h"
#include "lstwrap/state.h"
#include "runtime/failure.h"
#include "runtime/files.h"
#include "runtime/numbers.h"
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

int64_t lineBytes(int64_t textLength) { return textLength + 2; }  // CR LF

int64_t numberLineBytes(int64_t value) {
  uint8_t text[rt::kPlainNumberBytes];
  return lineBytes(rt::plainNumberText(value, text));
}

// --areas writes the index nowhere, so the index's size, which the run
// checks before it writes the output, is counted as the scan goes: the
// lead line's number, then a position and a name an area, then the end
// marker.
void onAreaIndexed(int64_t number, int64_t headingLine, rt::Text name) {
  noteArea(number, headingLine, name);
  if (!command.options.areasOnly) return;
  writeArea(number, headingLine, name);
  if (command.indexBytes == 0) command.indexBytes = numberLineBytes(state.header.leadLineNumber);
  // The position the scan has just written for this area (the list was not
  // read since).
  command.indexBytes += numberLineBytes(layout::positionValue(rt::readPosition(converter::kListFile)));
  command.indexBytes += lineBytes(name.length);
}

// The index's size check of the run, for --areas.
void checkIndexSize() {
  const int64_t bytes = command.indexBytes + lineBytes(rt::cstr(layout::kEndMarker).length);
  if (bytes <= layout::kLargestIndex) return;
  state.outcome.cause = converter::Cause::IndexSize;
  state.outcome.size = bytes;
  rt::endProgram(converter::kStatusFailed);
}

// The run the converter's phases make: the paths worked out from the
// options, the output in one pass (or nothing written for --areas), no
// screen, the operator's checks and the progress events.
converter::RunConfig runOnPaths() {
  const Options& o = command.options;
  const auto path = [](rt::Text text) { return converter::Place{converter::PlaceKind::Path, text}; };
  converter::RunConfig c{};
  c.controlFile = path(rt::cstr(command.control));
  c.list = path(o.list);
  c.viewerFile = path(rt::cstr(command.viewerFile));
  c.output = path(rt::cstr(command.output));
  c.outputScratch = path(rt::cstr(command.scratchFile));
  c.scratchShown = rt::cstr(command.scratchFolder);
  c.way = o.areasOnly ? converter::OutputWay::ScanOnly : converter::OutputWay::OnePass;
  c.screens = false;
  c.checks = true;
  c.listFirst = true;
  c.events = converter::RunEvents{progressWhileReading, onAreaIndexed};
  return c;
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
  if (!outputIsAFile() || !outputIsNoInput()) endWithLine(converter::kStatusUsage);
  if (!outputFolderIsWritable()) endWithLine(converter::kStatusFailed);
  if (!o.areasOnly && !makeScratchFolder()) endWithLine(converter::kStatusFailed);
  converter::startRun(runOnPaths());
  converter::checkListOpens();
  if (!viewerFolderExists() || !viewerFileFits()) endWithLine(converter::kStatusFailed);
  checkControlFile();
  converter::readControlFile();
  noteSpanLine();
  converter::scanAreas();
  noteScanEnd();
  if (o.areasOnly) {
    checkIndexSize();
    rt::endProgram(converter::kStatusWritten);
  }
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
  // A nightly job run with -q mails what it prints: after success that is
  // nothing, warnings included; a failure shows them with its reason.
  if (!command.options.quiet || status != converter::kStatusWritten) writeWarnings();
  if (converter::hasReason()) {
    converter::writeReason(rt::lit("lstwrap"));
  } else if (status == converter::kStatusWritten && !command.options.quiet) {
    writeSummary();
  }
  return status;
}

}  // namespace lstwrap
