#include "index_readback.h"

#include "layout/layout.h"
#include "platform/display.h"
#include "platform/keyboard.h"
#include "platform/test_seams.h"
#include "runtime/failure.h"
#include "runtime/files.h"
#include "runtime/program.h"
#include "tests/support/file_bytes.h"
#include "viewer/area_index.h"
#include "viewer/viewer.h"
#include "viewer/viewer_state.h"

namespace roundtrip {

namespace {

ReadBack* gReading = nullptr;

void recordFailure(int code) {
  gReading->failure = code;
  rt::endProgram(1);
}

void readIndex() {
  rt::setFailureHandler(recordFailure);
  rt::openFile(viewer::kOwnFile, rt::lit(layout::kOutputName), rt::FileMode::SequentialRead);
  rt::seekByte(viewer::kOwnFile, layout::kIndexReadByte);
  const int count = viewer::loadAreaIndex();
  gReading->nameLine = viewer::gAreas.nameLine;
  for (int area = 1; area <= count; ++area) {
    const rt::Text name = viewer::areaName(area);
    gReading->areas.emplace_back(viewer::recordedPosition(area),
                                 std::string(reinterpret_cast<const char*>(name.bytes), name.length));
  }
}

std::string shown(const std::string& bytes) { return lsttest::shownBytes(bytes); }

}  // namespace

bool writtenIndex(const std::string& allfiles, IndexLines* index) {
  *index = IndexLines{};
  if (allfiles.size() < static_cast<size_t>(layout::kListOffset)) return false;
  const std::string region = allfiles.substr(layout::kIndexOffset, layout::kIndexRegionBytes);
  std::vector<std::string> lines;
  for (size_t at = 0;;) {
    const size_t end = region.find("\r\n", at);
    if (end == std::string::npos) return false;
    lines.push_back(region.substr(at, end - at));
    at = end + 2;
    // The marker counts only in a position line's place: lines 2, 4, ...
    if (lines.size() % 2 == 0 && lines.back() == layout::kEndMarker) break;
  }
  index->leadLine = lines[0];
  for (size_t i = 1; i + 1 < lines.size(); i += 2) index->areas.emplace_back(lines[i], lines[i + 1]);
  return true;
}

ReadBack readBackIndex() {
  ReadBack result;
  gReading = &result;
  platform::display::openAs(platform::display::Side::Silent, nullptr);
  platform::keyboard::openScript(nullptr, 0);
  rt::keepIoForNextRun();
  rt::runProgram(readIndex, viewer::resetViewerState);
  gReading = nullptr;
  return result;
}

std::string roundTripFault(const std::string& allfiles) {
  IndexLines written;
  if (!writtenIndex(allfiles, &written)) {
    return "the index region holds no index as laid out (lines ending CR LF, the end marker in a position line's place)";
  }
  const ReadBack read = readBackIndex();
  if (read.failure != 0) return "the viewer's loading failed with code " + std::to_string(read.failure);
  if (std::to_string(static_cast<int64_t>(read.nameLine)) != written.leadLine) {
    return "lead line " + shown(written.leadLine) + " read back as " + std::to_string(read.nameLine);
  }
  const size_t kept = written.areas.size() < static_cast<size_t>(layout::kMaxAreas) ? written.areas.size()
                                                                                     : layout::kMaxAreas;
  if (read.areas.size() != kept) {
    return std::to_string(written.areas.size()) + " areas written, " + std::to_string(read.areas.size()) +
           " read back";
  }
  for (size_t i = 0; i < kept; ++i) {
    const auto& [position, name] = written.areas[i];
    const std::string area = "area " + std::to_string(i + 1) + ": ";
    if (std::to_string(read.areas[i].first) != position) {
      return area + "position " + shown(position) + " read back as " + std::to_string(read.areas[i].first);
    }
    if (read.areas[i].second != name) {
      return area + "name " + shown(name) + " read back as " + shown(read.areas[i].second);
    }
  }
  return "";
}

}  // namespace roundtrip
