// lstwrap in a nightly job: no terminal anywhere, standard input closed, the
// output into the board's public folder. A failed or interrupted night
// leaves last night's file byte for byte and no scratch file anywhere.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "tests/converter/binary_run.h"
#include "tests/support/temp_dir.h"

namespace {

using convtest::Child;
using convtest::Ended;

std::string lstwrapPath() { return std::string(LST_BIN_DIR) + "/lstwrap"; }

void put(const std::string& path, const std::string& bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

std::string get(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

std::vector<std::string> namesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename());
  std::sort(names.begin(), names.end());
  return names;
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
    put("viewers/LSTWRAP.OVL", std::string(12345, 'V'));
    std::filesystem::create_directories("board/public");
  }
  void TearDown() override {
    convtest::useProgram("");
    dir_.reset();
  }
  Ended night(const std::vector<std::string>& extra = {}, const std::function<void()>& inChild = closeStandardInput) {
    std::vector<std::string> args = {"-q", "board/lists/ALLFILES.LST", "-o", "board/public/ALLFILES.EXE",
                                     "--viewer-dir", "viewers"};
    args.insert(args.end(), extra.begin(), extra.end());
    Child child(args, inChild);
    return child.wait();
  }
  std::unique_ptr<lsttest::TempDir> dir_;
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
            "lstwrap: viewers/LSTWRAP.OVL: not found; name the folder of LSTWRAP.OVL and LSTWRAP.OV2 with "
            "--viewer-dir\n");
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
  put("board/public/ALLFILES.EXE", "last night");
  std::filesystem::remove("board/lists/ALLFILES.LST");
  ASSERT_EQ(mkfifo("board/lists/ALLFILES.LST", 0600), 0);
  Child child({"board/lists/ALLFILES.LST", "-o", "board/public/ALLFILES.EXE", "--viewer-dir", "viewers"},
              closeStandardInput);
  int writer = open("board/lists/ALLFILES.LST", O_RDWR);
  ASSERT_GE(writer, 0);
  const std::string part = listOf(3, 10);
  ASSERT_EQ(write(writer, part.data(), part.size()), static_cast<ssize_t>(part.size()));
  // Wait for the scratch folder, then a little more for the scan to read.
  bool scratch = false;
  for (int i = 0; i < 5000 && !scratch; ++i) {
    for (const std::string& name : namesIn("board/public")) scratch = scratch || name.rfind(".lstwrap-", 0) == 0;
    if (!scratch) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(scratch);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  kill(child.pid(), SIGTERM);
  Ended e = child.wait();
  close(writer);
  EXPECT_EQ(e.signal, SIGTERM);
  EXPECT_EQ(e.errors, "lstwrap: ended by signal 15; the output was not written\n");
  EXPECT_EQ(get("board/public/ALLFILES.EXE"), "last night");
  EXPECT_EQ(namesIn("board/public"), (std::vector<std::string>{"ALLFILES.EXE"}));
}

}  // namespace
