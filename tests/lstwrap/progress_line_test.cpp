// lstwrap with standard error on a terminal: one progress line updated in
// place while the list is read and the output written, erased at the end,
// then the summary line; the 80 x 25 screen is never drawn.
#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/pty_session.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(ProgressLine, UpdatesInPlaceAndIsErased) {
  lsttest::TempDir dir;
  std::string list = "AREA> First\n";
  for (int i = 0; i < 5000; ++i) list += "FILE" + std::to_string(i) + ".ZIP  1,024  a file\n";
  dir.write("BOARD.LST", list);
  dir.write("LSTWRAP.CTL", "BEGINHEAD\nAREA>\n      @@@@@@@@@@\nENDHEAD\n");
  dir.write("LSTWRAP.OVL", std::string(12345, 'V'));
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
  EXPECT_EQ(out.substr(erased + 4).rfind("lstwrap: wrote ALLFILES.EXE: 1 area, 5001 lines, ", 0), 0u) << out;
  EXPECT_EQ(out.find("\x1b[H"), std::string::npos);
  EXPECT_EQ(out.find("STEP 1/4"), std::string::npos);
  EXPECT_EQ(session->rowText(1).rfind("lstwrap: wrote ALLFILES.EXE", 0), 0u) << session->rowText(1);
}

}  // namespace
