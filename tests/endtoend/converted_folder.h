// A temporary folder in which the converter has turned a list into
// ALLFILES.EXE with one edition's viewer file, as an operator would do it,
// and the viewer started from there under a pseudo-terminal.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "editions.h"
#include "sample_list.h"
#include "screen_checks.h"
#include "tests/support/temp_dir.h"

namespace endtoend {

// The shipped viewer files are made by every build except the sanitizer
// build. There the converter gets a stand-in viewer file, and the host
// build of the viewer runs in the folder in place of ALLFILES.EXE: it
// opens ALLFILES.EXE by name, whatever name it was started under.
inline constexpr bool kViewerFilesBuilt = LST_HAVE_STATIC_VIEWERS != 0;

// Whether this build can run the viewer end to end, and if not, why.
bool canRunViewer(const EditionTexts& edition, std::string& why);

class ConvertedFolder {
 public:
  // Writes the list (as BOARD.LST) and its control file, copies the
  // edition's viewer file and runs the converter; ok() tells how it went.
  ConvertedFolder(const SampleList& list, const EditionTexts& edition);

  bool ok() const { return problem_.empty(); }
  const std::string& problem() const { return problem_; }
  const std::string& path() const { return folder_.path(); }
  std::string file(const std::string& name) const { return folder_.path() + "/" + name; }

  // The area names as the converter wrote them into the index.
  const std::vector<std::string>& indexNames() const { return indexNames_; }
  // Offset of the end marker in ALLFILES.EXE.
  size_t endMarkerOffset() const { return endMarkerOffset_; }

  // Starts `program` (relative to the folder, e.g. "./ALLFILES.EXE"), or
  // the host viewer in its place, with these settings added to the
  // terminal's environment.
  std::unique_ptr<Screen> start(const std::string& program = "./ALLFILES.EXE",
                                const std::vector<std::pair<std::string, std::string>>& environment = {}) const;

 private:
  std::string hostViewer_;  // empty: the program itself runs
  lsttest::TempDir folder_;
  std::string problem_;
  std::vector<std::string> indexNames_;
  size_t endMarkerOffset_ = 0;
};

}  // namespace endtoend
