#include "converted_folder.h"

#include <filesystem>

#include "converter_run.h"

namespace endtoend {
namespace {

constexpr size_t kIndexOffset = 40000;
constexpr size_t kListOffset = 55000;
const std::string kEndMarker = "<NO MORE AREA'S>";

std::string hostViewerPath(const EditionTexts& edition) { return std::string(LST_BIN_DIR) + "/" + edition.hostViewer; }

}  // namespace

bool canRunViewer(const EditionTexts& edition, std::string& why) {
  if (kViewerFilesBuilt || std::filesystem::exists(hostViewerPath(edition))) return true;
  why = std::string("this build makes neither the viewer files nor ") + edition.hostViewer;
  return false;
}

ConvertedFolder::ConvertedFolder(const SampleList& list, const EditionTexts& edition) {
  if (folder_.path().empty()) {
    problem_ = "no temporary folder";
    return;
  }
  folder_.write("BOARD.LST", list.listBytes);
  folder_.write("LSTWRAP.CTL", list.controlBytes);
  if (kViewerFilesBuilt) {
    std::error_code error;
    std::filesystem::copy_file(std::string(LST_BIN_DIR) + "/" + edition.viewerFile, file(edition.viewerFile), error);
    if (error) {
      problem_ = std::string("cannot copy ") + edition.viewerFile + ": " + error.message();
      return;
    }
  } else {
    folder_.write(edition.viewerFile, "a stand-in for the viewer file; the host viewer runs instead\r\n");
    hostViewer_ = hostViewerPath(edition);
  }
  int status = runConverter(path(), "BOARD.LST", edition.switchArg);
  if (status != 0) {
    problem_ = "the converter ended with status " + std::to_string(status);
    return;
  }
  std::string allFiles = readFileBytes(file("ALLFILES.EXE"));
  if (allFiles.size() < kListOffset) {
    problem_ = "ALLFILES.EXE has only " + std::to_string(allFiles.size()) + " bytes";
    return;
  }
  // Region 2: the lead-line number, then position and name lines, then the
  // end marker.
  std::vector<std::string> index = splitLines(allFiles.substr(kIndexOffset, kListOffset - kIndexOffset));
  size_t line = 1;
  while (line + 1 < index.size() && index[line] != kEndMarker) {
    indexNames_.push_back(index[line + 1]);
    line += 2;
  }
  endMarkerOffset_ = allFiles.find(kEndMarker, kIndexOffset);
  if (line >= index.size() || endMarkerOffset_ == std::string::npos) problem_ = "the index has no end marker";
}

std::unique_ptr<Screen> ConvertedFolder::start(
    const std::string& program, const std::vector<std::pair<std::string, std::string>>& environment) const {
  lsttest::PtyOptions options;
  options.workingDirectory = path();
  options.environment = environment;
  return std::make_unique<Screen>(
      lsttest::PtySession::startCommand({hostViewer_.empty() ? program : hostViewer_}, options));
}

}  // namespace endtoend
