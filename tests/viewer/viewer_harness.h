// Runs the viewer in-process: in a fresh temporary directory, with scripted
// keys and a silent display, recording the screen at every key wait.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/display.h"
#include "platform/test_seams.h"
#include "viewer/keys.h"

namespace viewer_test {

// Key bytes as a terminal sends them.
namespace key {
inline const std::string kEnter = "\r";
inline const std::string kEsc = "\x1b";  // not followed by '[' or 'O'
inline const std::string kUp = "\x1b[A";
inline const std::string kDown = "\x1b[B";
inline const std::string kHome = "\x1b[H";
inline const std::string kEnd = "\x1b[F";
inline const std::string kPageUp = "\x1b[5~";
inline const std::string kPageDown = "\x1b[6~";
inline const std::string kF1 = "\x1bOP";
std::string repeat(const std::string& keys, int times);
}  // namespace key

struct Snapshot {
  viewer::KeyWait wait;
  platform::ScreenImage image;

  std::string row(int row) const;                 // the 80 glyph bytes
  std::string text(int row, int column, int length) const;
  std::string trimmedRow(int row) const;          // without trailing blanks
  int foreground(int row, int column) const;      // 0-15, blinking dropped
  int background(int row, int column) const;
  bool blinking(int row, int column) const;
  bool rowIsBlank(int row) const;
};

struct RunResult {
  int status = -1;
  std::vector<Snapshot> waits;
  Snapshot final;

  std::vector<viewer::KeyWait> waitKinds() const;
  // The last wait of this kind; fails the test when there is none.
  const Snapshot& last(viewer::KeyWait kind) const;
  std::vector<const Snapshot*> all(viewer::KeyWait kind) const;
};

// A fixture that runs every test in its own empty temporary directory.
class ViewerTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes ALLFILES.EXE into the test's directory.
  void writeAllFiles(const std::string& bytes);
  // The file the viewer takes for the one it was started from (a path, or
  // "" for none, as at the start of every test).
  void setProgramFile(const std::string& path);
  // The whole viewer, from start-up to its end, with these keys.
  RunResult runViewer(const std::string& keys);
  // Any body under the runtime's runner (for the viewer's parts on their
  // own), key waits recorded; unless the body installs the viewer's
  // handler, failures end it with status 1 and are recorded in lastFailure.
  RunResult runBody(const std::function<void()>& body, const std::string& keys = "");

  int lastFailure = 0;
  std::string directory;

 private:
  std::string previousDirectory;
  std::string programFile;
};

}  // namespace viewer_test
