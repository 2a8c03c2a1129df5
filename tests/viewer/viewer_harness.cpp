#include "viewer_harness.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "allfiles_builder.h"
#include "platform/keyboard.h"
#include "platform/program_file.h"
#include "platform/test_seams.h"
#include "runtime/failure.h"
#include "runtime/console.h"
#include "runtime/program.h"
#include "viewer/viewer.h"

namespace viewer_test {

namespace key {
std::string repeat(const std::string& keys, int times) {
  std::string all;
  for (int i = 0; i < times; ++i) all += keys;
  return all;
}
}  // namespace key

std::string Snapshot::row(int r) const {
  std::string bytes;
  for (int c = 0; c < 80; ++c) bytes += static_cast<char>(image.cells[r - 1][c].glyph);
  return bytes;
}

std::string Snapshot::text(int r, int column, int length) const {
  return row(r).substr(static_cast<size_t>(column - 1), static_cast<size_t>(length));
}

std::string Snapshot::trimmedRow(int r) const {
  std::string bytes = row(r);
  size_t end = bytes.find_last_not_of(' ');
  return end == std::string::npos ? std::string() : bytes.substr(0, end + 1);
}

int Snapshot::foreground(int r, int column) const {
  return image.cells[r - 1][column - 1].attribute & 0x0F;
}
int Snapshot::background(int r, int column) const {
  return (image.cells[r - 1][column - 1].attribute >> 4) & 0x07;
}
bool Snapshot::blinking(int r, int column) const {
  return (image.cells[r - 1][column - 1].attribute & 0x80) != 0;
}
bool Snapshot::rowIsBlank(int r) const { return trimmedRow(r).empty(); }

std::vector<viewer::KeyWait> RunResult::waitKinds() const {
  std::vector<viewer::KeyWait> kinds;
  for (const Snapshot& s : waits) kinds.push_back(s.wait);
  return kinds;
}

const Snapshot& RunResult::last(viewer::KeyWait kind) const {
  for (auto it = waits.rbegin(); it != waits.rend(); ++it) {
    if (it->wait == kind) return *it;
  }
  ADD_FAILURE() << "no key wait of kind " << static_cast<int>(kind);
  return final;
}

std::vector<const Snapshot*> RunResult::all(viewer::KeyWait kind) const {
  std::vector<const Snapshot*> found;
  for (const Snapshot& s : waits) {
    if (s.wait == kind) found.push_back(&s);
  }
  return found;
}

namespace {

// The runner takes plain function pointers; the test's pieces reach them
// through these.
RunResult* gRecording = nullptr;
const std::function<void()>* gBody = nullptr;
int gFailure = 0;

void recordWait(viewer::KeyWait wait) {
  gRecording->waits.push_back(Snapshot{wait, rt::screen()});
}

void viewerWithObserver() {
  viewer::observeKeyWaits(recordWait);
  viewer::viewerMain();
}

void recordFailure(int code) {
  gFailure = code;
  rt::endProgram(1);
}

void bodyWithHandler() {
  rt::setFailureHandler(recordFailure);
  viewer::observeKeyWaits(recordWait);
  (*gBody)();
}

void openIo(const std::string& keys) {
  platform::display::openAs(platform::display::Side::Silent, nullptr);
  platform::keyboard::openScript(reinterpret_cast<const uint8_t*>(keys.data()),
                                 static_cast<int64_t>(keys.size()));
  rt::keepIoForNextRun();
}

}  // namespace

void ViewerTest::SetUp() {
  previousDirectory = std::filesystem::current_path().string();
  std::string pattern = (std::filesystem::temp_directory_path() / "viewer-test-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  directory = pattern;
  std::filesystem::current_path(directory);
  // The test program itself is not a viewer file with data behind it.
  setProgramFile("");
}

void ViewerTest::TearDown() {
  setProgramFile("");
  std::filesystem::current_path(previousDirectory);
  std::error_code ignored;
  std::filesystem::remove_all(directory, ignored);
}

void ViewerTest::setProgramFile(const std::string& path) {
  programFile = path;
  platform::osfiles::setProgramFile(programFile.empty() ? nullptr : programFile.c_str());
}

void ViewerTest::writeAllFiles(const std::string& bytes) { writeFile("ALLFILES.EXE", bytes); }

RunResult ViewerTest::runViewer(const std::string& keys) {
  RunResult result;
  gRecording = &result;
  openIo(keys);
  result.status = rt::runProgram(viewerWithObserver, viewer::resetViewerState);
  result.final = Snapshot{viewer::KeyWait::Farewell, rt::screen()};
  gRecording = nullptr;
  return result;
}

RunResult ViewerTest::runBody(const std::function<void()>& body, const std::string& keys) {
  RunResult result;
  gRecording = &result;
  gBody = &body;
  gFailure = 0;
  openIo(keys);
  result.status = rt::runProgram(bodyWithHandler, viewer::resetViewerState);
  result.final = Snapshot{viewer::KeyWait::Farewell, rt::screen()};
  lastFailure = gFailure;
  gBody = nullptr;
  gRecording = nullptr;
  return result;
}

}  // namespace viewer_test
