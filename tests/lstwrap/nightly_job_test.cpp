// lstwrap in a nightly job: no terminal anywhere, standard input closed, the
// output into the board's public folder. A failed or interrupted night
// leaves last night's file byte for byte and no scratch file anywhere.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "tests/converter/binary_run.h"
#include "tests/lstwrap/viewer_files.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temp_dir.h"

namespace {

using convtest::Child;
using convtest::Ended;

std::string lstwrapPath() { return std::string(LST_BIN_DIR) + "/lstwrap"; }

void put(const std::string& path, const std::string& bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  lsttest::writeFileBytes(path, bytes);
}

std::string get(const std::string& path) { return lsttest::readFileBytes(path); }

std::vector<std::string> namesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// The name of the run's scratch folder in board/public, once the run has
// made it (waited for up to five seconds); empty when none came.
std::string scratchFolderOnceMade() {
  for (int i = 0; i < 5000; ++i) {
    for (const std::string& name : namesIn("board/public")) {
      if (name.rfind(".lstwrap-", 0) == 0) return name;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return "";
}

std::string listOf(int areas, int filesPerArea) {
  std::string list = "Banner\n";
  for (int a = 0; a < areas; ++a) {
    list += "AREA> Area " + std::to_string(a) + "\n";
    for (int f = 0; f < filesPerArea; ++f) list += "FILE" + std::to_string(f) + ".ZIP  1,024  03-04-95  a file\n";
  }
  return list;
}

void closeStandardInput() { close(0); }

class NightlyJob : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(access(lstwrapPath().c_str(), X_OK), 0);
    convtest::useProgram(lstwrapPath());
    dir_ = std::make_unique<lsttest::TempDir>();
    put("board/lists/ALLFILES.LST", listOf(40, 20));
    put("board/lists/lstwrap.ctl", "BEGINHEAD\nAREA>\n      @@@@@@@@@@@@@@@@@@@@\nENDHEAD\n");
    put("viewers/LSTWRAP.OVL", lstwraptest::pcViewer(12345, 'V'));
    std::filesystem::create_directories("board/public");
  }
  void TearDown() override {
    if (writer_ >= 0) close(writer_);
    scanning_.reset();
    convtest::useProgram("");
    dir_.reset();
  }
  // A run over last night's file whose list is a pipe that the test holds
  // open with part of a list in it, so the run is surely still scanning.
  void startOnAHeldPipe() {
    put("board/public/ALLFILES.EXE", "last night");
    std::filesystem::remove("board/lists/ALLFILES.LST");
    ASSERT_EQ(mkfifo("board/lists/ALLFILES.LST", 0600), 0);
    scanning_ = std::make_unique<Child>(
        std::vector<std::string>{"board/lists/ALLFILES.LST", "-o", "board/public/ALLFILES.EXE", "--viewer-dir",
                                 "viewers"},
        closeStandardInput);
    writer_ = open("board/lists/ALLFILES.LST", O_RDWR);
    ASSERT_GE(writer_, 0);
    const std::string part = listOf(3, 10);
    ASSERT_EQ(write(writer_, part.data(), part.size()), static_cast<ssize_t>(part.size()));
  }
  Ended night(const std::vector<std::string>& extra = {}, const std::function<void()>& inChild = closeStandardInput) {
    std::vector<std::string> args = {"-q", "board/lists/ALLFILES.LST", "-o", "board/public/ALLFILES.EXE",
                                     "--viewer-dir", "viewers"};
    args.insert(args.end(), extra.begin(), extra.end());
    Child child(args, inChild);
    return child.wait();
  }
  std::unique_ptr<lsttest::TempDir> dir_;
  std::unique_ptr<Child> scanning_;
  int writer_ = -1;
};

TEST_F(NightlyJob, FailedNightsKeepLastNightsFile) {
  Ended first = night();
  ASSERT_EQ(first.status, 0) << first.errors;
  EXPECT_EQ(first.output, "");
  const std::string lastNight = get("board/public/ALLFILES.EXE");
  ASSERT_GT(lastNight.size(), 55000u);
  const std::vector<std::string> published = {"ALLFILES.EXE"};

  // The list grew, but tonight the viewer files are gone.
  put("board/lists/ALLFILES.LST", listOf(41, 20));
  std::filesystem::rename("viewers", "viewers.away");
  Ended noViewer = night();
  EXPECT_EQ(noViewer.status, 1);
  EXPECT_EQ(noViewer.errors.substr(noViewer.errors.rfind("lstwrap: ")),
            "lstwrap: viewers: no such folder; name the folder of LSTWRAP.OVL and LSTWRAP.OV2 with --viewer-dir\n");
  EXPECT_EQ(get("board/public/ALLFILES.EXE"), lastNight);
  EXPECT_EQ(namesIn("board/public"), published);
  std::filesystem::rename("viewers.away", "viewers");

  // The disk fills up while the output is written (a file size limit).
  Ended full = night({}, [] {
    close(0);
    struct rlimit r = {60000, 60000};
    setrlimit(RLIMIT_FSIZE, &r);
  });
  EXPECT_EQ(full.status, 1);
  EXPECT_NE(full.errors.find("the disk is full"), std::string::npos) << full.errors;
  EXPECT_EQ(get("board/public/ALLFILES.EXE"), lastNight);
  EXPECT_EQ(namesIn("board/public"), published);

  Ended again = night();
  EXPECT_EQ(again.status, 0) << again.errors;
  EXPECT_NE(get("board/public/ALLFILES.EXE"), lastNight);
  EXPECT_EQ(namesIn("board/public"), published);
  EXPECT_EQ(namesIn("board/lists"), (std::vector<std::string>{"ALLFILES.LST", "lstwrap.ctl"}));
}

// A termination signal in the middle of the scan: the list is a pipe that
// the test holds open, so the scan is surely still running.
TEST_F(NightlyJob, TerminationSignalLeavesNoScratchFolder) {
  ASSERT_NO_FATAL_FAILURE(startOnAHeldPipe());
  Child& child = *scanning_;
  // Wait for the scratch folder, then a little more for the scan to read.
  ASSERT_FALSE(scratchFolderOnceMade().empty());
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  kill(child.pid(), SIGTERM);
  Ended e = child.wait();
  close(writer_);
  writer_ = -1;
  EXPECT_EQ(e.signal, SIGTERM);
  EXPECT_EQ(e.errors, "lstwrap: ended by signal 15; the output was not written\n");
  EXPECT_EQ(get("board/public/ALLFILES.EXE"), "last night");
  EXPECT_EQ(namesIn("board/public"), (std::vector<std::string>{"ALLFILES.EXE"}));
}

// kill -KILL leaves the scratch folder (no handler runs); the next night in
// that folder removes it, as its owner no longer runs, and says so.
TEST_F(NightlyJob, AKilledRunsScratchFolderGoesTheNextNight) {
  ASSERT_NO_FATAL_FAILURE(startOnAHeldPipe());
  Child& child = *scanning_;
  const std::string scratch = scratchFolderOnceMade();
  ASSERT_FALSE(scratch.empty());
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  kill(child.pid(), SIGKILL);
  Ended killed = child.wait();
  close(writer_);
  writer_ = -1;
  EXPECT_EQ(killed.signal, SIGKILL);
  EXPECT_EQ(namesIn("board/public"), (std::vector<std::string>{scratch, "ALLFILES.EXE"}));
  EXPECT_EQ(scratch.rfind(".lstwrap-" + std::to_string(child.pid()) + "-", 0), 0u) << scratch;

  put("board/lists/ALLFILES.LST.new", listOf(3, 10));
  std::filesystem::rename("board/lists/ALLFILES.LST.new", "board/lists/ALLFILES.LST");
  Ended next = night();
  EXPECT_EQ(next.status, 0) << next.errors;
  const std::string removed = "lstwrap: removed board/public/" + scratch +
                              ", the scratch folder of an earlier run (process " + std::to_string(child.pid()) +
                              ", which no longer runs) that was ended before it could remove it\n";
  EXPECT_EQ(next.errors.substr(0, removed.size()), removed);
  EXPECT_EQ(namesIn("board/public"), (std::vector<std::string>{"ALLFILES.EXE"}));
}

// Which folders beside the output a run takes for a gone run's: only those
// named after a process that no longer runs or an earlier boot, and only
// when nothing but scratch files is in them.
TEST_F(NightlyJob, LeftoverFoldersOnlyOfGoneRuns) {
  std::string boot;
  {
    std::ifstream in("/proc/sys/kernel/random/boot_id");
    std::getline(in, boot);
    boot.erase(std::remove(boot.begin(), boot.end(), '-'), boot.end());
  }
  const std::string alive = std::to_string(getpid());
  pid_t ended = fork();
  if (ended == 0) _exit(0);
  ASSERT_GT(ended, 0);
  waitpid(ended, nullptr, 0);
  const std::string gone = std::to_string(ended);
  struct Leftover {
    std::string name;
    std::vector<std::string> files;
    bool removed;
  };
  const Leftover leftovers[] = {
      {".lstwrap-" + gone + "-" + boot + "-aB3dE6", {"TMP3$$$$.$$$"}, true},
      {".lstwrap-" + alive + "-0123456789abcdef0123456789abcdef-aB3dE6", {"TMP$$$$$.$$$", "TMP2$$$$.$$$"}, true},
      {".lstwrap-" + alive + "-" + boot + "-aB3dE6", {"TMP3$$$$.$$$"}, false},
      {".lstwrap-" + gone + "-" + boot + "-xY7zW2", {"TMP3$$$$.$$$", "notes.txt"}, false},
      {".lstwrap-aB3dE6", {"TMP3$$$$.$$$"}, false},
      {".lstwrap-" + gone + "-" + boot + "-short", {}, false},
  };
  for (const Leftover& l : leftovers) {
    std::filesystem::create_directories("board/public/" + l.name);
    for (const std::string& file : l.files) put("board/public/" + l.name + "/" + file, "scratch");
  }
  Ended e = night();
  EXPECT_EQ(e.status, 0) << e.errors;
  std::vector<std::string> staying = {"ALLFILES.EXE"};
  for (const Leftover& l : leftovers) {
    SCOPED_TRACE(l.name);
    EXPECT_EQ(e.errors.find("removed board/public/" + l.name + ",") != std::string::npos, l.removed) << e.errors;
    if (!l.removed) staying.push_back(l.name);
  }
  std::sort(staying.begin(), staying.end());
  EXPECT_EQ(namesIn("board/public"), staying);
}

}  // namespace
