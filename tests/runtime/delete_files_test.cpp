// deleteFiles: wildcards, letter case, '$' as an ordinary character, and
// the failures for no match, an open match and a protected folder.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "runtime/failure.h"
#include "runtime/files.h"
#include "tests/runtime/runtime_support.h"

namespace {

using rtest::failureOf;
using rtest::txt;
using Names = std::vector<std::string>;

class DeleteFiles : public rtest::InTempDir {
 protected:
  void makeFiles(const Names& names) {
    for (const std::string& n : names) rtest::writeFile(n, n);
  }
};

const Names kFolder = {"TMP$$$$$.$$$", "TMP2$$$$.$$$", "TMPA.TXT", "other.txt", "KLOVE.LST", "klove.bak"};

TEST_F(DeleteFiles, PatternsAndWhatTheyLeave) {
  struct Case {
    std::string pattern;
    Names left;
  };
  const Case cases[] = {
      {"TMP$$$$$.$$$", {"KLOVE.LST", "TMP2$$$$.$$$", "TMPA.TXT", "klove.bak", "other.txt"}},
      {"tmp2$$$$.$$$", {"KLOVE.LST", "TMP$$$$$.$$$", "TMPA.TXT", "klove.bak", "other.txt"}},
      {"TMP?$$$$.$$$", {"KLOVE.LST", "TMPA.TXT", "klove.bak", "other.txt"}},
      {"*.TXT", {"KLOVE.LST", "TMP$$$$$.$$$", "TMP2$$$$.$$$", "klove.bak"}},
      {"KLOVE.*", {"TMP$$$$$.$$$", "TMP2$$$$.$$$", "TMPA.TXT", "other.txt"}},
      {"*$.$$$", {"KLOVE.LST", "TMPA.TXT", "klove.bak", "other.txt"}},
      {"T*", {"KLOVE.LST", "klove.bak", "other.txt"}},
      {"*", {}},
      {"?????.LST", {"TMP$$$$$.$$$", "TMP2$$$$.$$$", "TMPA.TXT", "klove.bak", "other.txt"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern);
    makeFiles(kFolder);
    EXPECT_EQ(failureOf([&] { rt::deleteFiles(txt(c.pattern)); }), 0);
    EXPECT_EQ(rtest::folderNames(), c.left);
    for (const std::string& n : rtest::folderNames()) unlink(n.c_str());
  }
}

TEST_F(DeleteFiles, NoneFoundIsFailure53) {
  makeFiles({"A.TXT"});
  ASSERT_EQ(mkdir("TMP", 0755), 0);
  for (const char* pattern : {"B.TXT", "A.TX", "?A.TXT", "TMP"}) {
    SCOPED_TRACE(pattern);
    EXPECT_EQ(failureOf([&] { rt::deleteFiles(rt::cstr(pattern)); }), rt::kFileNotFound);
  }
  EXPECT_EQ(rtest::folderNames(), (Names{"A.TXT", "TMP"}));
}

TEST_F(DeleteFiles, AnOpenMatchIsFailure55AndNothingGoes) {
  makeFiles({"A.TXT", "B.TXT"});
  EXPECT_EQ(failureOf([] {
              rt::openFile(2, rt::lit("b.txt"), rt::FileMode::SequentialRead);
              rt::deleteFiles(rt::lit("*.TXT"));
            }),
            rt::kFileAlreadyOpen);
  EXPECT_EQ(rtest::folderNames(), (Names{"A.TXT", "B.TXT"}));
}

// Runs `work` where permissions bind: as the calling user, or, for the
// superuser, in a child process that has become an ordinary user.
// Answers the failure code.
int withoutPrivileges(const std::function<void()>& work) {
  if (geteuid() != 0) return failureOf(work);
  const pid_t pid = fork();
  if (pid == 0) {
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(98);
    _exit(failureOf(work));
  }
  int status = 0;
  EXPECT_EQ(waitpid(pid, &status, 0), pid);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(DeleteFiles, AccessDeniedIsFailure75) {
  ASSERT_EQ(chmod(".", 0755), 0);
  ASSERT_EQ(mkdir("RO", 0755), 0);
  rtest::writeFile("RO/X.TXT", "x");
  rtest::writeFile("RO/Y.TXT", "y");
  ASSERT_EQ(chmod("RO", 0555), 0);
  ASSERT_EQ(chdir("RO"), 0);
  EXPECT_EQ(withoutPrivileges([] { rt::deleteFiles(rt::lit("X.TXT")); }), rt::kPathFileAccessError);
  EXPECT_EQ(withoutPrivileges([] { rt::deleteFiles(rt::lit("*.TXT")); }), rt::kPathFileAccessError);
  // Opening a file that may not be read is an access error as well.
  ASSERT_EQ(chmod("Y.TXT", 0), 0);
  EXPECT_EQ(withoutPrivileges([] { rt::openFile(1, rt::lit("Y.TXT"), rt::FileMode::SequentialRead); }),
            rt::kPathFileAccessError);
  ASSERT_EQ(chdir(".."), 0);
  chmod("RO", 0755);
  EXPECT_TRUE(rtest::fileExists("RO/X.TXT"));
  EXPECT_TRUE(rtest::fileExists("RO/Y.TXT"));
}

TEST_F(DeleteFiles, BadPatternIsFailure64) {
  EXPECT_EQ(failureOf([] { rt::deleteFiles(rt::lit("A|B")); }), rt::kBadFileName);
  EXPECT_EQ(failureOf([] { rt::deleteFiles(rt::lit("  ")); }), rt::kBadFileName);
}

}  // namespace
