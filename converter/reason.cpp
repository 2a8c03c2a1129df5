#include "converter/reason.h"

#include "converter/exit_status.h"
#include "layout/layout.h"
#include "converter/places.h"
#include "converter/state.h"
#include "runtime/failure.h"
#include "runtime/streams.h"

namespace converter {

namespace {

void say(const char* words) { rt::addSystemText(rt::cstr(words)); }
void sayNumber(int64_t value) { rt::addNumberToStreamLine(value); }

// "<file>: " or "<file>:<line>: ".
void fileAndLine(rt::Text file, int64_t line) {
  rt::addSystemText(file);
  say(":");
  if (line > 0) {
    sayNumber(line);
    say(":");
  }
  say(" ");
}

// The system's failure in plain words.
const char* wordsFor(int code) {
  switch (code) {
    case rt::kFileNotFound: return "not found";
    case rt::kDiskFull: return "the disk is full (or a file size limit was reached)";
    case rt::kPathFileAccessError: return "access denied, or it is a folder or a device";
    case rt::kPermissionDenied: return "permission denied (a read-only disk, or a file in use)";
    case rt::kPathNotFound: return "a folder on its path is missing or is not a folder";
    case rt::kBadFileName: return "not a usable file name";
    case rt::kTooManyFiles: return "too many files open";
    case rt::kDeviceIoError: return "input/output error";
    case rt::kDeviceUnavailable: return "the device is not available";
    case rt::kOutOfMemory: return "out of memory";
    case rt::kFileAlreadyExists: return "it already exists";
    case rt::kDeviceTimeout: return "the device timed out";
    default: return nullptr;
  }
}

void systemWords(int code) {
  const char* words = wordsFor(code);
  if (words != nullptr) {
    say(words);
  } else {
    say("failure ");
    sayNumber(code);
  }
}

void controlFileFailure(int code) {
  const HeaderState& h = state.header;
  if (code == rt::kArgumentOutOfRange) {
    fileAndLine(controlFileShown(), h.linesRead + 1);
    say("a line longer than 32767 characters; is this the control file?");
    return;
  }
  fileAndLine(controlFileShown(), 0);
  systemWords(code);
  if (code == rt::kFileNotFound) {
    say(run().controlFile.kind == PlaceKind::Path ? "; put LSTWRAP.CTL beside the list or name the control file with --control"
                     : "; put LSTWRAP.CTL into the current directory");
  }
}

void outputFailure(Step step, int code) {
  fileAndLine(outputShown(), 0);
  say(step == Step::Output ? "cannot be written: " : "cannot be put in place: ");
  systemWords(code);
  say("; an earlier file of that name is unchanged");
}

void scanFailure(int code) {
  const ScanState& s = state.scan;
  const rt::Text list = listShown();
  if (code == kListTooLarge) {
    fileAndLine(list, s.listLinesRead);
    say("too large for ALLFILES.EXE (positions past 2147483647); split the list");
  } else if (code == rt::kInputPastEnd) {
    fileAndLine(list, s.listLinesRead);
    say("the list ends inside the area heading of line ");
    sayNumber(s.headingLine);
    say(", which needs ");
    sayNumber(state.header.spanLineNumber - 1);
    say(" lines up to its name; complete the heading or shorten the header block");
  } else if (code == rt::kArgumentOutOfRange && s.reading) {
    fileAndLine(list, s.listLinesRead + 1);
    say("a line longer than 32767 characters; is this an all-files list?");
  } else if (s.reading) {
    fileAndLine(list, s.listLinesRead + 1);
    say("cannot be read: ");
    systemWords(code);
  } else if (run().way == OutputWay::OnePass) {
    outputFailure(Step::Output, code);
  } else {
    fileAndLine(scratchShown(), 0);
    say("cannot write the scratch files: ");
    systemWords(code);
  }
}

void failureLine() {
  const OutcomeState& o = state.outcome;
  const int code = o.code;
  switch (o.step) {
    case Step::Start:
    case Step::ControlFile:
      controlFileFailure(code);
      return;
    case Step::List:
      fileAndLine(listShown(), 0);
      if (code == kListIsScratchFile) {
        say("has the name of one of LSTWRAP's scratch files; rename the list");
      } else {
        systemWords(code);
      }
      return;
    case Step::Scan:
      scanFailure(code);
      return;
    case Step::ScratchFiles:
      fileAndLine(scratchShown(), 0);
      say("cannot write the scratch files: ");
      systemWords(code);
      return;
    case Step::ViewerFile:
      fileAndLine(viewerFileShown(), 0);
      systemWords(code);
      if (code == rt::kFileNotFound) {
        say(run().viewerFile.kind == PlaceKind::Path ? "; name the folder of LSTWRAP.OVL and LSTWRAP.OV2 with --viewer-dir"
                         : "; copy the viewer file into the current directory");
      }
      return;
    case Step::Output:
    case Step::PutInPlace:
      outputFailure(o.step, code);
      return;
  }
}

}  // namespace

void noteFailure(int code) {
  OutcomeState& o = state.outcome;
  if (o.cause != Cause::None) return;
  o.cause = Cause::Failure;
  o.code = code;
}

void addFailureWords(int code) { systemWords(code); }

bool hasReason() { return state.outcome.cause != Cause::None; }

void writeReason(rt::Text program) {
  const OutcomeState& o = state.outcome;
  rt::startStreamLine();
  rt::addSystemText(program);
  say(": ");
  switch (o.cause) {
    case Cause::None:
      return;
    case Cause::Failure:
      failureLine();
      break;
    case Cause::NoHeaderBlock:
      fileAndLine(controlFileShown(), 0);
      say("no header block; write a line BEGINHEAD, the heading's lines with a run of @ where the area name "
          "stands, and a line ENDHEAD");
      break;
    case Cause::NoNameSpan:
      fileAndLine(controlFileShown(), state.header.blockLine);
      say("the header block marks no area name; put a run of @ in a header line where the name stands");
      break;
    case Cause::NoHeading:
      fileAndLine(listShown(), 0);
      say("no area heading found: no line starts with the header's first line (");
      rt::addSystemText(controlFileShown());
      say(" line ");
      sayNumber(state.header.leadFileLine);
      say("); make the header block match the list's headings");
      break;
    case Cause::Aborted:
      fileAndLine(listShown(), state.scan.listLinesRead);
      say("conversion aborted with Esc");
      break;
    case Cause::ViewerSize:
      fileAndLine(viewerFileShown(), 0);
      say("has ");
      sayNumber(o.size);
      say(" bytes, but a viewer file has 1 to 39999; use a LSTWRAP.OVL or LSTWRAP.OV2 of this build");
      break;
    case Cause::IndexSize:
      fileAndLine(listShown(), 0);
      say("the area index has ");
      sayNumber(o.size);
      say(" bytes, but at most 14999 fit; use fewer areas or a narrower @ run for shorter names");
      break;
  }
  rt::writeStreamLine(rt::Stream::Error);
}

}  // namespace converter
