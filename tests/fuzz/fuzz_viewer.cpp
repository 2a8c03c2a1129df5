// The whole viewer over any ALLFILES.EXE, driven by keys from the input.
//
// Input: one byte of flags, one byte k, k key bytes (as a terminal sends
// them), then the file from offset 39999 on (the last byte of the viewer
// region, which the viewer reads first). The viewer region before it is
// filler: blanks, or with flag bit 0 every byte value in turn, so that a
// search started inside it meets form feeds, CRs and Ctrl-Z.
//
// Checks: at every key wait the terminal side is brought up to date and its
// bytes hold nothing but cells and the renderer's own sequences; the run
// ends with status 0 or 1, no file left open, ALLFILES.EXE unchanged and
// nothing else written.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "layout/layout.h"
#include "fuzz_checks.h"
#include "platform/display.h"
#include "platform/keyboard.h"
#include "platform/memory/memory_files.h"
#include "runtime/console.h"
#include "runtime/program.h"
#include "viewer/keys.h"
#include "viewer/viewer.h"

namespace {

std::string gKeys;

void checkAtKeyWait(viewer::KeyWait) {
  platform::display::update(rt::screen(), true);
  fuzzcheck::checkTerminalBytes();
}

void viewerBody() {
  viewer::observeKeyWaits(checkAtKeyWait);
  viewer::viewerMain();
}

std::string filler(bool everyByte) {
  std::string bytes(static_cast<size_t>(layout::kIndexOffset - 1), ' ');
  if (everyByte) {
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i & 0xFF);
  }
  return bytes;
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
  const size_t keyCount = data[1] < size - 2 ? data[1] : size - 2;
  gKeys.assign(reinterpret_cast<const char*>(data + 2), keyCount);
  const std::string file =
      filler(flags & 1) + std::string(reinterpret_cast<const char*>(data + 2 + keyCount), size - 2 - keyCount);

  platform::memfiles::reset();
  fuzzcheck::putMemoryFile(layout::kOutputName, file);
  fuzzcheck::openTerminalSide();
  platform::keyboard::openScript(reinterpret_cast<const uint8_t*>(gKeys.data()), static_cast<int64_t>(gKeys.size()));
  rt::keepIoForNextRun();
  const int status = rt::runProgram(viewerBody, viewer::resetViewerState);
  fuzzcheck::checkTerminalBytes();

  fuzzcheck::require(status == 0 || status == 1, "the viewer ended with a status of neither end",
                     std::to_string(status));
  fuzzcheck::require(platform::memfiles::openCount() == 0, "the viewer left a file open");
  std::string after;
  fuzzcheck::require(fuzzcheck::memoryFile(layout::kOutputName, &after) && after == file,
                     "the viewer changed its own file");
  fuzzcheck::require(platform::memfiles::fileCount() == 1, "the viewer wrote a file",
                     platform::memfiles::fileName(1));
  return 0;
}
