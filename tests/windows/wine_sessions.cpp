/*
 * Takes a list of sessions through one Wine start and collects what each ended with. readyWine
 * comes first, since it sets the prefix that runSessions passes on; the caller fills run.sessions
 * before runSessions writes the folders and RUN.BAT. Sessions, folders and outcomes are matched by
 * index, so the list must keep its order afterwards. A non-empty skipped means there are no
 * outcomes to read.
 */
#include "wine_sessions.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "wine_runner.h"

namespace winetest {

namespace fs = std::filesystem;

namespace {

std::string windowsPath(std::string path) {
  for (char& c : path) {
    if (c == '/') c = '\\';
  }
  return path;
}

}  // namespace

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::string batchFor(const std::vector<dostest::Session>& sessions) {
  std::string batch = "@ECHO OFF\r\n";
  for (size_t i = 0; i < sessions.size(); ++i) {
    // The blank before > matters: without it, a status of 1 would read as 1>STATUS.TXT, a
    // redirection of handle 1. CD .. returns to the run's folder, which the next relative CD
    // starts from.
    batch += "CD " + dostest::sessionFolder(i) + "\r\n\"" + windowsPath(sessions[i].program) +
             "\"\r\nECHO %ERRORLEVEL% >STATUS.TXT\r\nCD ..\r\n";
  }
  return batch;
}

std::string preparedPrefix(std::string* problem) {
  const std::string prefix = LST_WINE_PREFIX;
  // An existing system.reg marks the prefix as made, so later calls skip the script.
  if (fs::exists(fs::path(prefix) / "system.reg")) return prefix;
  const std::string command = std::string(LST_WINE_PREFIX_SCRIPT) + " make " + shellQuoted(prefix);
  if (std::system(command.c_str()) != 0) *problem = "no Wine prefix could be made in " + prefix;
  return prefix;
}

std::string skipReason() {
  if (findProgram("wine").empty()) return "wine is not installed (scripts/ensure-tools.sh installs it)";
  if (findProgram("tmux").empty()) return "tmux is not installed";
  for (const char* needed : {LST_PC_HOOKED_VIEWER, LST_PC_SHIPPED_VIEWER}) {
    if (!fs::exists(needed)) return std::string(needed) + " was not built";
  }
  return "";
}

bool readyWine(SessionsRun& run) {
  run.skipped = skipReason();
  if (!run.skipped.empty()) return false;
  std::string problem;
  run.prefix = preparedPrefix(&problem);
  run.skipped = problem;
  return problem.empty();
}

void runSessions(SessionsRun& run, const std::string& stem, int timeoutSeconds, WindowSize window) {
  std::string pattern = (fs::temp_directory_path() / (stem + "-XXXXXX")).string();
  // mkdtemp replaces the six X in place, so pattern then holds the folder's real name.
  if (mkdtemp(pattern.data()) == nullptr) {
    run.skipped = "no temporary folder";
    return;
  }
  run.folder = pattern;
  dostest::writeSessionFolders(run.folder, run.sessions);
  {
    // The inner block closes the file, and so flushes it, before Wine reads it.
    std::ofstream batch(run.folder + "/RUN.BAT", std::ios::binary);
    batch << batchFor(run.sessions);
  }
  const WineResult result = runBatchInWine(run.prefix, run.folder, "RUN.BAT", timeoutSeconds, window);
  run.outcomes = dostest::readOutcomes(run.folder, run.sessions.size());
  if (!result.finished) {
    for (dostest::DosOutcome& outcome : run.outcomes) {
      if (!outcome.problem.empty()) outcome.problem += "; " + result.problem;
    }
  }
}

void removeSessionsFolder(const SessionsRun& run) {
  std::error_code ignored;
  // The folder is empty when the run was skipped early.
  if (!run.folder.empty() && !std::getenv("LST_KEEP_WINE_SESSIONS")) fs::remove_all(run.folder, ignored);
}

platform::ScreenImage ConsoleComparison::shownThere(const platform::ScreenImage& image) const {
  platform::ScreenImage shown = image;
  for (auto& row : shown.cells) {
    for (platform::Cell& cell : row) {
      if (cell.glyph == 0) cell.glyph = ' ';
      // Bit 7 is the blink bit: 0x9F becomes 0x1F, with the colours kept.
      cell.attribute &= 0x7F;
    }
  }
  return shown;
}

}  // namespace winetest
