// The whole viewer over any ALLFILES.EXE, driven by keys from the input,
// started as the viewer program starts or through `lstwrap view FILE`.
//
// Input: one byte of flags, one byte k, k key bytes (as a terminal sends
// them), then the file from offset 39999 on (the last byte of the viewer
// region, which the viewer reads first). The viewer region before it is
// filler: blanks, or with flag bit 0 every byte value in turn, so that a
// search started inside it meets form feeds, CRs and Ctrl-Z.
//
// Flag bits 1 and 2 choose where the file stands, so that both ways the
// viewer finds its data are taken:
//   neither    ALLFILES.EXE, and the program has no file of its own
//   bit 1      the program's own file (BOARD2.EXE), no ALLFILES.EXE
//   bits 1, 2  ALLFILES.EXE, and the program's own file is a bare viewer
//              (the viewer region only), which sends it on to ALLFILES.EXE
//
// Flag bit 3: the run is `lstwrap view` on that file (BOARD2.EXE, or
// ALLFILES.EXE when there is no own file). Then after the keys come one
// byte p and p bytes that begin the viewer region (a program's header, a
// packed DOS image, an edition's texts), and bit 4 adds "-l", bit 5
// choosing "nl" over "en". The entry tells the program and the edition
// from those bytes, or refuses the file with status 2.
//
// Checks: at every key wait the terminal side is brought up to date and its
// bytes hold nothing but cells and the renderer's own sequences; the run
// ends with status 0 or 1 (2 as well through `lstwrap view`), no file left
// open, the folder's files unchanged and nothing else written.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "layout/layout.h"
#include "fuzz_checks.h"
#include "lstwrap/view_command.h"
#include "platform/display.h"
#include "platform/keyboard.h"
#include "platform/memory/memory_files.h"
#include "platform/program_file.h"
#include "platform/test_seams.h"
#include "runtime/console.h"
#include "runtime/program.h"
#include "viewer/keys.h"
#include "viewer/viewer.h"

namespace {

constexpr char kOwnFileName[] = "BOARD2.EXE";

std::string gKeys;
std::string gFile;
std::string gBareViewer;

void checkAtKeyWait(viewer::KeyWait) {
  platform::display::update(rt::screen(), true);
  fuzzcheck::checkTerminalBytes();
}

void viewerBody() {
  viewer::observeKeyWaits(checkAtKeyWait);
  viewer::viewerMain();
}

// Both editions' copies that `lstwrap view` runs tell of their key waits
// through the console.
void checkAtConsoleKeyWait() {
  platform::display::update(rt::screen(), true);
  fuzzcheck::checkTerminalBytes();
}

// The viewer region but its last byte, made once for each kind of filler.
const std::string& filler(bool everyByte) {
  static const std::string blanks(static_cast<size_t>(layout::kIndexOffset - 1), ' ');
  static const std::string everyValue = [] {
    std::string bytes(static_cast<size_t>(layout::kIndexOffset - 1), ' ');
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i & 0xFF);
    return bytes;
  }();
  return everyByte ? everyValue : blanks;
}

void requireUnchanged(const char* name, const std::string& before) {
  fuzzcheck::require(fuzzcheck::memoryFileIs(name, before), "the viewer changed a file of its folder", name);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("LC_ALL", "C.UTF-8", 1);
  setenv("COLORTERM", "truecolor", 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const uint8_t flags = data[0];
  const bool ownFile = flags & 2;
  const bool bareOwnFile = ownFile && (flags & 4);
  const bool throughView = flags & 8;
  size_t at = 2;
  const size_t keyCount = data[1] < size - at ? data[1] : size - at;
  gKeys.assign(reinterpret_cast<const char*>(data + at), keyCount);
  at += keyCount;
  std::string region = filler(flags & 1);
  if (throughView && at < size) {
    const size_t prefix = data[at] < size - at - 1 ? data[at] : size - at - 1;
    region.replace(0, prefix, reinterpret_cast<const char*>(data + at + 1), prefix);
    at += 1 + prefix;
  }
  gFile.assign(region);
  gFile.append(reinterpret_cast<const char*>(data + at), size - at);
  if (bareOwnFile) {
    gBareViewer.assign(region);
    gBareViewer.push_back(' ');
  }

  platform::memfiles::reset();
  const char* dataName = ownFile && !bareOwnFile ? kOwnFileName : layout::kOutputName;
  fuzzcheck::putMemoryFile(dataName, gFile);
  if (bareOwnFile) fuzzcheck::putMemoryFile(kOwnFileName, gBareViewer);
  const int filesBefore = platform::memfiles::fileCount();
  fuzzcheck::openTerminalSide();
  platform::keyboard::openScript(reinterpret_cast<const uint8_t*>(gKeys.data()), static_cast<int64_t>(gKeys.size()));
  rt::keepIoForNextRun();
  int status;
  if (throughView) {
    const char* arguments[] = {"view", "-l", flags & 32 ? "nl" : "en", ownFile ? kOwnFileName : layout::kOutputName};
    const bool language = flags & 16;
    const char* const withoutLanguage[] = {arguments[0], arguments[3]};
    rt::watchKeyWaits(checkAtConsoleKeyWait);
    status = language ? lstwrap::runView(4, arguments) : lstwrap::runView(2, withoutLanguage);
    rt::watchKeyWaits(nullptr);
  } else {
    platform::osfiles::setProgramFile(ownFile ? kOwnFileName : nullptr);
    status = rt::runProgram(viewerBody, viewer::resetViewerState);
  }
  fuzzcheck::checkTerminalBytes();

  fuzzcheck::require(status == 0 || status == 1 || (throughView && status == 2),
                     "the viewer ended with a status of neither end", std::to_string(status));
  fuzzcheck::require(platform::memfiles::openCount() == 0, "the viewer left a file open");
  requireUnchanged(dataName, gFile);
  if (bareOwnFile) requireUnchanged(kOwnFileName, gBareViewer);
  fuzzcheck::require(platform::memfiles::fileCount() == filesBefore, "the viewer wrote a file",
                     platform::memfiles::fileName(filesBefore));
  return 0;
}
