#include "tests/runtime/runtime_support.h"

#include <dirent.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/display.h"
#include "platform/keyboard.h"
#include "platform/test_seams.h"
#include "runtime/failure.h"
#include "runtime/program.h"

namespace rtest {

void InTempDir::SetUp() {
  char cwd[PATH_MAX];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  previous_ = cwd;
  char pattern[] = "/tmp/lstrt-test-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  dir_ = pattern;
  ASSERT_EQ(chdir(dir_.c_str()), 0);
}

void InTempDir::TearDown() {
  EXPECT_EQ(chdir(previous_.c_str()), 0);
  std::error_code ignored;
  std::filesystem::permissions(dir_, std::filesystem::perms::owner_all, ignored);
  std::filesystem::remove_all(dir_, ignored);
}

void writeFile(const std::string& name, const std::string& bytes) {
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  ASSERT_TRUE(out.good()) << name;
}

std::string readFile(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

bool fileExists(const std::string& name) {
  struct stat info;
  return lstat(name.c_str(), &info) == 0;
}

std::vector<std::string> folderNames() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(".")) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

namespace {

struct Catching {
  const std::function<void()>* work;
  int code;
};
Catching catching;

void catchFailure(int code) {
  catching.code = code;
  rt::endProgram(100);
}

void runWork() {
  rt::setFailureHandler(catchFailure);
  (*catching.work)();
}

}  // namespace

int failureOf(const std::function<void()>& work) {
  catching = Catching{&work, 0};
  platform::display::openAs(platform::display::Side::Silent, nullptr);
  platform::keyboard::openScript(nullptr, 0);
  rt::keepIoForNextRun();
  const int status = rt::runProgram(runWork, nullptr);
  if (status == 0) return 0;
  EXPECT_EQ(status, 100) << "the run ended without its failure handler";
  return catching.code;
}

}  // namespace rtest
