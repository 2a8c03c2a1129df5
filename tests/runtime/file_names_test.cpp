// File names: the 8.3 upper-case form, refused characters, and finding
// existing files ignoring letter case.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "runtime/failure.h"
#include "runtime/files.h"
#include "tests/runtime/runtime_support.h"

namespace {

using rtest::failureOf;
using rtest::str;
using rtest::txt;
using rt::FileMode;

std::string normalized(const std::string& name, int* failure) {
  char out[13] = "unchanged";
  *failure = failureOf([&] { rt::normalizeFileName(txt(name), out); });
  return out;
}

TEST(FileNames, EightDotThreeUpperCase) {
  struct Case {
    std::string name, form;
  };
  const Case cases[] = {
      {"klove.lst", "KLOVE.LST"},
      {"KLOVE.LST ", "KLOVE.LST"},
      {"KLOVE.LST   ", "KLOVE.LST"},
      {"TMP$$$$$.$$$", "TMP$$$$$.$$$"},
      {"ABCDEFGH", "ABCDEFGH"},
      {"ABCDEFGHI", "ABCDEFGH.I"},
      {"ABCDEFGHIJK", "ABCDEFGH.IJK"},
      {"abcdefghijklmnop", "ABCDEFGH.IJK"},
      {"ABCDEFGHIJ.LST", "ABCDEFGH.LST"},
      {"A.LSTX", "A.LST"},
      {"A.", "A"},
      {"x.y.z", "X.Y.Z"},
      {".lst", ".LST"},
      {"\x84\xe9t.txt", "\x84\xe9T.TXT"},
      {"a b.c", "A B.C"},
      {"*.*", "*.*"},
      {"tmp?$$$$.$$$", "TMP?$$$$.$$$"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int failure = -1;
    EXPECT_EQ(normalized(c.name, &failure), c.form);
    EXPECT_EQ(failure, 0);
  }
}

TEST(FileNames, RefusedNamesAreFailure64) {
  std::vector<std::string> bad = {"", "   ", ".", std::string("A\0B", 3), "A\tB", "A\x1f", "../X.TXT"};
  for (char c : std::string("\"+,:;<=>[]|")) bad.push_back(std::string("NAME") + c + ".TXT");
  for (const std::string& name : bad) {
    SCOPED_TRACE(testing::PrintToString(name));
    int failure = -1;
    normalized(name, &failure);
    EXPECT_EQ(failure, rt::kBadFileName);
  }
}

class FileLookup : public rtest::InTempDir {};

std::string firstLine(const char* name) {
  std::string line;
  int failure = failureOf([&] {
    rt::openFile(1, rt::cstr(name), FileMode::SequentialRead);
    line = str(rt::readLine(1));
  });
  return failure == 0 ? line : "failure " + std::to_string(failure);
}

TEST_F(FileLookup, ExistingFilesAreFoundIgnoringCase) {
  rtest::writeFile("klove.lst", "lower\r\n");
  EXPECT_EQ(firstLine("KLOVE.LST"), "lower");
  EXPECT_EQ(firstLine("klove.lst "), "lower");
  EXPECT_EQ(firstLine("Klove.Lst"), "lower");
}

TEST_F(FileLookup, TheExactNameComesFirstThenByteOrder) {
  rtest::writeFile("kLOVE.LST", "second\r\n");
  rtest::writeFile("Klove.lst", "first\r\n");
  EXPECT_EQ(firstLine("klove.lst"), "first");  // 'K' sorts before 'k'
  rtest::writeFile("KLOVE.LST", "exact\r\n");
  EXPECT_EQ(firstLine("klove.lst"), "exact");
}

TEST_F(FileLookup, CreatedFilesGetTheExactName) {
  EXPECT_EQ(failureOf([] {
              rt::openFile(1, rt::lit("new.txt"), FileMode::SequentialWrite);
              rt::openFile(2, rt::lit("abcdefghijk"), FileMode::ByteAccess);
            }),
            0);
  EXPECT_EQ(rtest::folderNames(), (std::vector<std::string>{"ABCDEFGH.IJK", "NEW.TXT"}));
}

TEST_F(FileLookup, WritingReusesAFileOfAnotherCase) {
  rtest::writeFile("out.txt", "old");
  EXPECT_EQ(failureOf([] {
              rt::openFile(1, rt::lit("OUT.TXT"), FileMode::SequentialWrite);
              rt::writeText(1, rt::lit("new"), false);
            }),
            0);
  EXPECT_EQ(rtest::folderNames(), (std::vector<std::string>{"out.txt"}));
  EXPECT_EQ(rtest::readFile("out.txt"), "new");
}

TEST_F(FileLookup, ExecutableOutputHasExecuteBits) {
  const mode_t mask = umask(022);
  rtest::writeFile("TMP3$$$$.$$$", "left over");
  chmod("TMP3$$$$.$$$", 0600);
  EXPECT_EQ(failureOf([] {
              rt::openExecutableForWriting(1, rt::lit("ALLFILES.EXE"));
              rt::openExecutableForWriting(2, rt::lit("TMP3$$$$.$$$"));
            }),
            0);
  umask(mask);
  for (const char* name : {"ALLFILES.EXE", "TMP3$$$$.$$$"}) {
    struct stat info;
    ASSERT_EQ(stat(name, &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0755u) << name;
  }
  EXPECT_EQ(rtest::readFile("TMP3$$$$.$$$"), "");
}

TEST_F(FileLookup, NamesThatCannotBeOpened) {
  ASSERT_EQ(mkdir("SUB", 0755), 0);
  rtest::writeFile("A.TXT", "a\r\n");
  struct Case {
    const char* name;
    int failure;
  };
  const Case cases[] = {
      {"SUB", rt::kPathFileAccessError},  // a folder is no file
      {"*.TXT", rt::kBadFileName},        // a pattern names no single file
      {"A?.TXT", rt::kBadFileName},
      {"A;1.TXT", rt::kBadFileName},
      {"MISSING", rt::kFileNotFound},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(failureOf([&] { rt::openFile(1, rt::cstr(c.name), FileMode::SequentialRead); }), c.failure);
  }
  EXPECT_EQ(failureOf([] { rt::openFile(1, rt::lit("SUB"), FileMode::SequentialWrite); }),
            rt::kPathFileAccessError);
}

TEST_F(FileLookup, RenameReplacesTheTarget) {
  rtest::writeFile("TMP3$$$$.$$$", "new");
  rtest::writeFile("ALLFILES.EXE", "old");
  EXPECT_EQ(failureOf([] { rt::renameFile(rt::lit("TMP3$$$$.$$$"), rt::lit("ALLFILES.EXE")); }), 0);
  EXPECT_EQ(rtest::folderNames(), (std::vector<std::string>{"ALLFILES.EXE"}));
  EXPECT_EQ(rtest::readFile("ALLFILES.EXE"), "new");
  EXPECT_EQ(failureOf([] { rt::renameFile(rt::lit("NONE.TXT"), rt::lit("B.TXT")); }), rt::kFileNotFound);
  EXPECT_EQ(failureOf([] {
              rt::openFile(1, rt::lit("ALLFILES.EXE"), FileMode::SequentialRead);
              rt::renameFile(rt::lit("ALLFILES.EXE"), rt::lit("B.EXE"));
            }),
            rt::kFileAlreadyOpen);
}

}  // namespace
