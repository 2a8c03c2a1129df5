// A session's screens on another machine (DOS in DOSBox, Windows under Wine)
// against the Linux viewer's run of the same session in-process: the same
// files, program file and keys. Every screen at a key wait (character and
// attribute of all 2000 cells, the cursor), the screen left behind and the
// exit status must be the same.
#pragma once
#include <string>

#include "dos_session.h"
#include "platform/display.h"
#include "tests/viewer/viewer_harness.h"

namespace dostest {

class LinuxComparison : public viewer_test::ViewerTest {
 protected:
  // What the other machine's screen shows for a Linux screen; as it is by
  // default (a DOS screen shows every cell as the PC does).
  virtual platform::ScreenImage shownThere(const platform::ScreenImage& image) const { return image; }
  // What the other machine's screen shows of the screen left behind; as
  // shownThere by default.
  virtual platform::ScreenImage leftBehindThere(const platform::ScreenImage& image) const { return shownThere(image); }
  // The other machine's name in the messages.
  virtual const char* machine() const { return "DOS"; }

  // The same session on Linux: its files in the test's folder, the same
  // program file, the same keys.
  viewer_test::RunResult runOnLinux(const Session& session);

  // Expects the same screens, waits, final screen and status.
  void expectSameAsOnLinux(const Session& session, const DosOutcome& there);

  std::string differences(const DosScreen& there, const platform::ScreenImage& onLinux, bool withCursor) const;
};

}  // namespace dostest
