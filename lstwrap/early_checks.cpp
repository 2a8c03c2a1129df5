/*
 * Tests the output path, its folder, the viewer folder and the viewer file. A check that fails
 * leaves its complaint on the stream line, without writing it out, and returns false; a viewer
 * file of unusable size ends the program instead. outputIsAFile may rewrite command.output and
 * outputFolderIsWritable reads it, so the first must run before the second if the folder of a
 * link's target is to be tested. viewerFileFits also stores the viewer's kind and length in
 * command.
 */
#include "lstwrap/early_checks.h"

#include "converter/exit_status.h"
#include "converter/reason.h"
#include "converter/state.h"
#include "layout/layout.h"
#include "lstwrap/state.h"
#include "lstwrap/viewer_kinds.h"
#include "runtime/files.h"
#include "runtime/folders.h"
#include "runtime/program.h"
#include "runtime/streams.h"

namespace lstwrap {

namespace {

using converter::state;

void say(const char* words) { rt::addSystemText(rt::cstr(words)); }

void startLine(const char* path) {
  rt::startStreamLine();
  say("lstwrap: ");
  say(path);
  say(": ");
}

int32_t lengthOf(const char* s) {
  int32_t n = 0;
  while (s[n] != '\0') ++n;
  return n;
}

// The folder part of `path` into `out` ("." for a bare name).
void folderOf(const char* path, rt::PathBuffer& out) {
  int32_t slash = -1;
  for (int32_t i = 0; path[i] != '\0'; ++i) {
    if (path[i] == rt::folderSeparator()) slash = i;
  }
  if (slash < 0) {
    out[0] = '.';
    out[1] = '\0';
    return;
  }
  // The separator is dropped, except when it is the root itself: "/a/b" gives "/a", and "/a" gives
  // "/".
  const int32_t n = slash == 0 ? 1 : slash;
  for (int32_t i = 0; i < n; ++i) out[i] = path[i];
  out[n] = '\0';
}

// The result is always false, so that a check can return the call itself. `shown` must not be
// empty, because its last byte is read to avoid a doubled separator: with "/" as separator, "out"
// and "out/" both lead to "out/ALLFILES.EXE".
bool folderRefused(const char* shown) {
  rt::startStreamLine();
  say("lstwrap: ");
  say(shown);
  say(": is a folder; give --output a file name, such as ");
  say(shown);
  const char separator[2] = {rt::folderSeparator(), '\0'};
  if (shown[lengthOf(shown) - 1] != separator[0]) say(separator);
  say(layout::kOutputName);
  return false;
}

const char* notAFileWords(rt::PathKind kind) {
  switch (kind) {
    case rt::PathKind::Device: return "is a device";
    case rt::PathKind::Fifo: return "is a FIFO";
    default: return "is not a regular file";
  }
}

// Where the viewer file's bytes are read for their kind: a viewer file
// that fits is at most this long.
uint8_t viewerBytes[layout::kLargestViewerFile];

}  // namespace

bool outputIsAFile() {
  const char* given = command.output;
  const int32_t length = lengthOf(given);
  // A closing separator names a folder even where nothing exists yet, so this is settled before
  // links are followed.
  if (length > 0 && given[length - 1] == rt::folderSeparator()) return folderRefused(given);
  rt::PathBuffer followed;
  if (int failed = rt::followLinks(given, followed)) {
    startLine(given);
    say("cannot follow its symbolic links: ");
    converter::addFailureWords(failed);
    return false;
  }
  const rt::PathKind kind = rt::pathKind(followed);
  if (kind == rt::PathKind::Folder) return folderRefused(given);
  // A missing path passes: the output is then a new file.
  if (kind != rt::PathKind::Missing && kind != rt::PathKind::File) {
    startLine(given);
    say(notAFileWords(kind));
    say(", not a file that can be replaced; give --output the name of a regular file");
    return false;
  }
  // Runs up to and including the length, so the closing NUL is copied too.
  for (int32_t i = 0; i <= lengthOf(followed); ++i) command.output[i] = followed[i];
  return true;
}

bool outputFolderIsWritable() {
  rt::PathBuffer folder;
  folderOf(command.output, folder);
  const int failed = rt::canWriteIn(folder);
  if (failed == 0) return true;
  rt::startStreamLine();
  say("lstwrap: cannot write in ");
  say(folder);
  say(": ");
  converter::addFailureWords(failed);
  return false;
}

bool viewerFolderExists() {
  const char* folder = command.viewerFolder[0] == '\0' ? "." : command.viewerFolder;
  if (rt::isFolder(folder)) return true;
  startLine(folder);
  say(rt::pathKind(folder) == rt::PathKind::Missing ? "no such folder" : "is not a folder");
  say("; name the folder of LSTWRAP.OVL and LSTWRAP.OV2 with --viewer-dir");
  return false;
}

bool viewerFileFits() {
  constexpr int kViewerCheckFile = converter::kAssemblyInput;
  converter::OutcomeState& outcome = state.outcome;
  // Set before the file is opened, so that a failure from there on is told as the viewer file's.
  outcome.step = converter::Step::ViewerFile;
  rt::openExistingPathForBytes(kViewerCheckFile, rt::cstr(command.viewerFile));
  const int64_t length = rt::fileLength(kViewerCheckFile);
  // Lengths 1 to 39999 pass; 0 and 40000 do not. The upper limit also keeps the read below within
  // viewerBytes.
  if (length < layout::kSmallestViewerFile || length > layout::kLargestViewerFile) {
    rt::closeFile(kViewerCheckFile);
    outcome.cause = converter::Cause::ViewerSize;
    outcome.size = length;
    rt::endProgram(converter::kStatusFailed);
  }
  const int64_t got = rt::readBlock(kViewerCheckFile, viewerBytes, static_cast<int32_t>(length));
  rt::closeFile(kViewerCheckFile);
  const ProgramKind kind = kindOf(viewerBytes, got);
  const TargetViewer& wanted = viewerFor(command.options.target);
  // Stored before the comparison, so command holds both values even when the kind is refused.
  command.viewerKind = kind;
  command.viewerLength = length;
  if (kind == wanted.kind) return true;
  startLine(command.viewerFile);
  say("is ");
  say(kindWords(kind));
  say(", but a viewer for ");
  say(wanted.system);
  say(" is ");
  say(kindWords(wanted.kind));
  const TargetViewer* other = targetRunning(kind);
  // A --target suggestion needs a target that runs this kind; without one, the advice goes
  // straight to --viewer-dir.
  if (other != nullptr) {
    say("; give --target=");
    say(other->option);
    say(" for ");
    say(other->system);
    say(", or");
  } else {
    say(";");
  }
  say(" name the folder of the viewer files for ");
  say(wanted.system);
  say(" with --viewer-dir");
  return false;
}

}  // namespace lstwrap
