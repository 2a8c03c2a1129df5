// What the Wine screen comparisons share: the batch file that runs the
// sessions one after another in one Wine start, the test run's Wine prefix,
// why a run is skipped, and the Linux screen as a console shows it.
#pragma once
#include <string>
#include <vector>

#include "tests/dos/dos_session.h"
#include "tests/dos/linux_comparison.h"
#include "wine_runner.h"

namespace winetest {

std::string readFile(const std::string& path);

// Each session from its own folder, its errorlevel into STATUS.TXT.
std::string batchFor(const std::vector<dostest::Session>& sessions);

// The prefix of this test run (LST_WINE_PREFIX); made here when the run's
// fixture has not, else `problem` says why not.
std::string preparedPrefix(std::string* problem);

// Why the Wine tests cannot run here, or "".
std::string skipReason();

// Sessions run once in one Wine start, each from its own folder of a fresh
// temporary folder, with what each ended with (or why none ran).
struct SessionsRun {
  std::string skipped;  // why nothing ran
  std::string prefix;   // the Wine prefix, once ready
  std::string folder;
  std::vector<dostest::Session> sessions;
  std::vector<dostest::DosOutcome> outcomes;
};

// Checks that Wine can run here and readies the prefix; false (with
// `skipped` said) when it cannot.
bool readyWine(SessionsRun& run);

// Runs run.sessions in a window of `window`'s size from a temporary folder
// named after `stem`; a Wine run that did not finish adds its problem to
// each session that ended without a status.
void runSessions(SessionsRun& run, const std::string& stem, int timeoutSeconds, WindowSize window);

// Removes the run's folder, unless LST_KEEP_WINE_SESSIONS asks to keep it.
void removeSessionsFolder(const SessionsRun& run);

// The Linux viewer's screens as a console shows them: it cannot blink, so
// blinking cells stand steady on their dark background, and byte 0 reads
// back as a blank.
class ConsoleComparison : public dostest::LinuxComparison {
 protected:
  platform::ScreenImage shownThere(const platform::ScreenImage& image) const override;
  const char* machine() const override { return "Windows"; }
};

}  // namespace winetest
