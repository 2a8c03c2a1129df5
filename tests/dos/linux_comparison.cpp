/*
 * Replays a session through the in-process viewer and turns departures from the other machine's
 * recorded outcome into test failures. The Linux image goes through shownThere or leftBehindThere
 * before its cells are compared, while the recorded screen is used as it was read. The checks are
 * non-fatal, so one run can report the status, the waits and the last screen together.
 */
#include "linux_comparison.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "screen_compare.h"
#include "tests/viewer/allfiles_builder.h"

namespace dostest {

namespace fs = std::filesystem;

viewer_test::RunResult LinuxComparison::runOnLinux(const Session& session) {
  for (const auto& [path, bytes] : session.files) {
    // A name without a folder has an empty parent_path, which leaves just the test's folder to
    // create.
    fs::create_directories(fs::path(directory) / fs::path(path).parent_path());
    viewer_test::writeFile(path, bytes);
  }
  setProgramFile(directory + "/" + session.program);
  return runViewer(terminalBytes(session.keys));
}

std::string LinuxComparison::differences(const DosScreen& there, const platform::ScreenImage& onLinux,
                                         bool withCursor) const {
  return screenDifferences(there, shownThere(onLinux), withCursor);
}

void LinuxComparison::expectSameAsOnLinux(const Session& session, const DosOutcome& there) {
  viewer_test::RunResult onLinux = runOnLinux(session);
  EXPECT_EQ(there.status, onLinux.status)
      << "the exit status (3: the keys ran out on " << machine() << "; 5: the console was not given back)";
  if (!session.typedAhead) {
    std::vector<int> thereKinds, linuxKinds;
    for (const DosScreen& s : there.waits) thereKinds.push_back(s.kind);
    for (const viewer_test::Snapshot& s : onLinux.waits) linuxKinds.push_back(static_cast<int>(s.wait));
    EXPECT_EQ(thereKinds, linuxKinds) << "the key waits, in order";
    // Where the waits part, the screens before that point still tell.
    const size_t common = std::min(there.waits.size(), onLinux.waits.size());
    // Screens pair up by index until the kinds differ: with 1, 2, 3 there and 1, 2, 4 here, the
    // third pair is not compared.
    for (size_t i = 0; i < common && there.waits[i].kind == static_cast<int>(onLinux.waits[i].wait); ++i) {
      EXPECT_EQ(differences(there.waits[i], onLinux.waits[i].image, true), "") << "at key wait " << i + 1;
    }
  }
  // The cursor left behind is the machine's own: on the line below the last text.
  EXPECT_EQ(screenDifferences(there.final, leftBehindThere(onLinux.final.image), false), "")
      << "the screen left behind";
}

}  // namespace dostest
