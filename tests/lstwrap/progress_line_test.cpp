// lstwrap with standard error on a terminal: one progress line updated in
// place while the list is read (and with it the output written), erased at
// the end, then the summary line; the 80 x 25 screen is never drawn.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "tests/support/pty_session.h"
#include "tests/lstwrap/viewer_files.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(ProgressLine, UpdatesInPlaceAndIsErased) {
  lsttest::TempDir dir;
  // Areas within the viewer's 1500 lines, so that no warning comes.
  std::string list;
  for (int i = 0; i < 5000; ++i) {
    if (i % 1000 == 0) list += "AREA> Part " + std::to_string(i / 1000 + 1) + "\n";
    list += "FILE" + std::to_string(i) + ".ZIP  1,024  a file\n";
  }
  dir.write("BOARD.LST", list);
  dir.write("LSTWRAP.CTL", "BEGINHEAD\nAREA>\n      @@@@@@@@@@\nENDHEAD\n");
  dir.write("LSTWRAP.OVL", lstwraptest::pcViewer(12345, 'V'));
  lsttest::PtyOptions options;
  options.workingDirectory = dir.path();
  auto session = lsttest::PtySession::startCommand({LST_BIN_DIR "/lstwrap", "BOARD.LST", "--viewer-dir", "."},
                                                   options);
  ASSERT_TRUE(session->waitForExit(60000));
  EXPECT_EQ(session->exitStatus(), 0);
  const std::string& out = session->output();
  EXPECT_NE(out.find("\rlstwrap: reading: "), std::string::npos) << out;
  EXPECT_NE(out.find(" lines, 1 area\x1b[K"), std::string::npos) << out;
  // Erased, then the summary on a line of its own; nothing of a screen.
  const size_t erased = out.rfind("\r\x1b[K");
  ASSERT_NE(erased, std::string::npos);
  EXPECT_EQ(out.substr(erased + 4).rfind("lstwrap: wrote ALLFILES.EXE: 5 areas, 5005 lines, ", 0), 0u) << out;
  EXPECT_EQ(out.find("\x1b[H"), std::string::npos);
  EXPECT_EQ(out.find("STEP 1/4"), std::string::npos);
  EXPECT_EQ(session->rowText(1).rfind("lstwrap: wrote ALLFILES.EXE", 0), 0u) << session->rowText(1);
}

// A signal while the progress line shows: the line is erased, then the
// signal's line stands at the start of the row, not glued to the progress.
TEST(ProgressLine, ErasedBeforeASignalsLine) {
  lsttest::TempDir dir;
  dir.write("LSTWRAP.CTL", "BEGINHEAD\nAREA>\n      @@@@@@@@@@\nENDHEAD\n");
  dir.write("LSTWRAP.OVL", lstwraptest::pcViewer(12345, 'V'));
  const std::string list = dir.path() + "/BOARD.LST";
  ASSERT_EQ(mkfifo(list.c_str(), 0600), 0);
  lsttest::PtyOptions options;
  options.workingDirectory = dir.path();
  auto session = lsttest::PtySession::startCommand({LST_BIN_DIR "/lstwrap", "BOARD.LST", "--viewer-dir", "."},
                                                   options);
  // Held open by the test, so the scan waits for more of the list.
  const int writer = open(list.c_str(), O_RDWR);
  ASSERT_GE(writer, 0);
  std::string part = "AREA> First\n";
  for (int i = 0; i < 2000; ++i) part += "FILE" + std::to_string(i) + ".ZIP  1,024  a file\n";
  ASSERT_EQ(write(writer, part.data(), part.size()), static_cast<ssize_t>(part.size()));
  ASSERT_TRUE(session->waitForOutput("\rlstwrap: reading: ")) << session->output();
  session->sendSignal(SIGTERM);
  ASSERT_TRUE(session->waitForExit(60000));
  close(writer);
  const std::string& out = session->output();
  const std::string note = "lstwrap: ended by signal 15; the output was not written";
  const size_t at = out.find(note);
  ASSERT_NE(at, std::string::npos) << out;
  ASSERT_GE(at, 4u);
  EXPECT_EQ(out.substr(at - 4, 4), "\r\x1b[K") << out;
  EXPECT_EQ(session->rowText(1).rfind(note, 0), 0u) << session->rowText(1);
}

}  // namespace
