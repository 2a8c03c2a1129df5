// lstwrap in-process: whatever way a run ends, the converter's phases draw
// nothing on the virtual screen (nobody sees it) and wait for no key.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "lstwrap/run.h"
#include "runtime/console.h"
#include "tests/lstwrap/viewer_files.h"
#include "tests/support/temp_dir.h"

namespace {

// Standard error into a file while it lives, so the runs' lines stay out of
// the test's own.
class ErrorsToFile {
 public:
  explicit ErrorsToFile(const std::string& path)
      : saved_(dup(2)), file_(open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600)) {
    dup2(file_, 2);
  }
  ~ErrorsToFile() {
    dup2(saved_, 2);
    close(saved_);
    close(file_);
  }

 private:
  int saved_;
  int file_;
};

int keyWaits = 0;
void countKeyWait() { ++keyWaits; }

TEST(NoScreen, NoEndDrawsOrWaitsForAKey) {
  lsttest::TempDir dir;
  dir.write("LSTWRAP.CTL", "BEGINHEAD\nAREA>\n      @@@@@@@@@@\nENDHEAD\n");
  dir.write("BOARD.LST", "Banner\nAREA> Games\nGAME.ZIP  1,000\nAREA> Tools\nTOOL.ZIP  2,000\n");
  dir.write("NOHEAD.LST", "no\nheading\n");
  dir.write("BAD.CTL", "no block\n");
  dir.write("LSTWRAP.OVL", lstwraptest::pcViewer(11000, 'v'));
  struct Run {
    std::vector<const char*> arguments;
    int status;
  };
  const Run runs[] = {
      {{"lstwrap", "BOARD.LST", "--viewer-dir", "."}, 0},
      {{"lstwrap", "--areas", "BOARD.LST", "--viewer-dir", "."}, 0},
      {{"lstwrap", "BOARD.LST", "--viewer-dir", "nowhere"}, 1},
      {{"lstwrap", "NOHEAD.LST", "--viewer-dir", "."}, 1},
      {{"lstwrap", "-c", "BAD.CTL", "BOARD.LST", "--viewer-dir", "."}, 1},
      {{"lstwrap", "GONE.LST", "--viewer-dir", "."}, 1},
  };
  rt::watchKeyWaits(countKeyWait);
  for (const Run& run : runs) {
    SCOPED_TRACE(run.arguments[1] + std::string(" ") + run.arguments[2]);
    keyWaits = 0;
    int status = -1;
    {
      ErrorsToFile errors(dir.path() + "/errors");
      status = lstwrap::runLstwrap(static_cast<int>(run.arguments.size()), run.arguments.data());
    }
    EXPECT_EQ(status, run.status) << dir.read("errors");
    for (int row = 1; row <= 25; ++row) {
      const rt::Text shown = rt::screenRow(row);
      EXPECT_EQ(std::string(reinterpret_cast<const char*>(shown.bytes), shown.length), std::string(80, ' '))
          << "row " << row;
    }
    EXPECT_EQ(keyWaits, 0);
  }
  rt::watchKeyWaits(nullptr);
}

}  // namespace
