// File numbers, modes, positions, blocks and writing.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/limits.h"
#include "runtime/failure.h"
#include "runtime/files.h"
#include "tests/runtime/runtime_support.h"

namespace {

using rtest::failureOf;
using rtest::str;
using rtest::txt;
using rt::FileMode;

class FileAccess : public rtest::InTempDir {};

TEST_F(FileAccess, NumbersAndModesThatAreWrong) {
  rtest::writeFile("IN.TXT", "line\r\n");
  struct Case {
    const char* what;
    std::function<void()> work;
    int failure;
  };
  const Case cases[] = {
      {"number 0", [] { rt::openFile(0, rt::lit("IN.TXT"), FileMode::SequentialRead); }, rt::kBadFileNumber},
      {"number past the last",
       [] { rt::openFile(platform::kFileNumbers + 1, rt::lit("IN.TXT"), FileMode::SequentialRead); },
       rt::kBadFileNumber},
      {"reading a number not open", [] { rt::readLine(2); }, rt::kBadFileNumber},
      {"closing a number not open", [] { rt::closeFile(3); }, rt::kBadFileNumber},
      {"closing twice",
       [] {
         rt::openFile(1, rt::lit("IN.TXT"), FileMode::SequentialRead);
         rt::closeFile(1);
         rt::closeFile(1);
       },
       rt::kBadFileNumber},
      {"number in use",
       [] {
         rt::openFile(1, rt::lit("IN.TXT"), FileMode::SequentialRead);
         rt::openFile(1, rt::lit("OUT.TXT"), FileMode::SequentialWrite);
       },
       rt::kFileAlreadyOpen},
      {"missing file for reading", [] { rt::openFile(1, rt::lit("NONE.TXT"), FileMode::SequentialRead); },
       rt::kFileNotFound},
      {"missing file for bytes", [] { rt::openExistingForBytes(1, rt::lit("NONE.OVL")); }, rt::kFileNotFound},
      {"atEnd while writing",
       [] {
         rt::openFile(1, rt::lit("OUT.TXT"), FileMode::SequentialWrite);
         rt::atEnd(1);
       },
       rt::kBadFileMode},
      {"readLine on byte access",
       [] {
         rt::openFile(1, rt::lit("IN.TXT"), FileMode::ByteAccess);
         rt::readLine(1);
       },
       rt::kBadFileMode},
      {"readBlock while reading lines",
       [] {
         uint8_t b[4];
         rt::openFile(1, rt::lit("IN.TXT"), FileMode::SequentialRead);
         rt::readBlock(1, b, 4);
       },
       rt::kBadFileMode},
      {"writing a file open for reading",
       [] {
         rt::openFile(1, rt::lit("IN.TXT"), FileMode::SequentialRead);
         rt::writeText(1, rt::lit("x"), true);
       },
       rt::kBadFileMode},
      {"writing a viewer file opened to read",
       [] {
         rt::openExistingForBytes(1, rt::lit("IN.TXT"));
         rt::writeBytes(1, reinterpret_cast<const uint8_t*>("x"), 1);
       },
       rt::kBadFileMode},
      {"seek to byte 0",
       [] {
         rt::openFile(1, rt::lit("IN.TXT"), FileMode::SequentialRead);
         rt::seekByte(1, 0);
       },
       rt::kBadRecordNumber},
      {"seek below 0",
       [] {
         rt::openFile(1, rt::lit("IN.TXT"), FileMode::ByteAccess);
         rt::seekByte(1, -1500);
       },
       rt::kBadRecordNumber},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(failureOf(c.work), c.failure);
  }
  EXPECT_FALSE(rtest::fileExists("NONE.OVL")) << "a missing viewer file must not be created";
  EXPECT_EQ(rtest::readFile("IN.TXT"), "line\r\n");
}

TEST_F(FileAccess, AllNumbersAtOnceAndAgainAfterClosing) {
  EXPECT_EQ(failureOf([] {
              for (int n = 1; n <= platform::kFileNumbers; ++n) {
                char name[] = "F0.TXT";
                name[1] = static_cast<char>('0' + n);
                rt::openFile(n, rt::cstr(name), FileMode::SequentialWrite);
                rt::writeText(n, rt::cstr(name), false);
              }
              rt::closeFile(2);
              rt::openFile(2, rt::lit("F1.TXT"), FileMode::SequentialRead);
            }),
            0);
  EXPECT_EQ(rtest::readFile("F4.TXT"), "F4.TXT");
}

TEST_F(FileAccess, WritingEmptiesAndByteAccessKeeps) {
  rtest::writeFile("A.TXT", "old contents");
  rtest::writeFile("B.TXT", "old contents");
  int64_t lengths[2] = {};
  EXPECT_EQ(failureOf([&] {
              rt::openFile(1, rt::lit("A.TXT"), FileMode::SequentialWrite);
              rt::openFile(2, rt::lit("B.TXT"), FileMode::ByteAccess);
              lengths[0] = rt::fileLength(1);
              lengths[1] = rt::fileLength(2);
              rt::openFile(3, rt::lit("NEW.BIN"), FileMode::ByteAccess);
            }),
            0);
  EXPECT_EQ(lengths[0], 0);
  EXPECT_EQ(lengths[1], 12);
  EXPECT_EQ(rtest::readFile("B.TXT"), "old contents");
  EXPECT_TRUE(rtest::fileExists("NEW.BIN"));
}

TEST_F(FileAccess, TextsAreWrittenExactlyWithCrLf) {
  const std::string big(3 * platform::kWriteBufferBytes + 17, 'b');
  int64_t lengthBeforeClose = 0;
  EXPECT_EQ(failureOf([&] {
              rt::openFile(1, rt::lit("OUT.TXT"), FileMode::SequentialWrite);
              rt::writeText(1, rt::lit("one"), true);
              rt::writeText(1, rt::lit("two "), false);
              rt::writeText(1, rt::Text{}, true);
              rt::writeText(1, rt::lit("\n\r"), false);
              rt::writeBytes(1, reinterpret_cast<const uint8_t*>(big.data()), static_cast<int64_t>(big.size()));
              rt::writeText(1, rt::lit("end"), true);
              lengthBeforeClose = rt::fileLength(1);
            }),
            0);
  const std::string expected = "one\r\ntwo \r\n\n\r" + big + "end\r\n";
  EXPECT_EQ(lengthBeforeClose, static_cast<int64_t>(expected.size()));
  EXPECT_EQ(rtest::readFile("OUT.TXT"), expected) << "the run's end writes what is pending";
}

// Writes are gathered into whole buffers and large ones go out in whole
// pieces; whatever the sizes, the file gets every byte in order, and its
// length counts what is still gathered.
TEST_F(FileAccess, WritesOfEverySizeAroundTheBufferArriveWhole) {
  const int64_t whole = platform::kWriteBufferBytes;
  const std::vector<int64_t> sizes = {1,         whole - 2, 1,     whole, 3,         2 * whole + 1,
                                      whole - 4, 4,         whole, 5,     3 * whole, whole + 7};
  std::string expected;
  std::vector<int64_t> lengths;
  for (size_t i = 0; i < sizes.size(); ++i) {
    expected += std::string(static_cast<size_t>(sizes[i]), static_cast<char>('a' + i));
  }
  EXPECT_EQ(failureOf([&] {
              rt::openFile(1, rt::lit("OUT.BIN"), FileMode::SequentialWrite);
              int64_t at = 0;
              for (int64_t size : sizes) {
                rt::writeBytes(1, reinterpret_cast<const uint8_t*>(expected.data() + at), size);
                at += size;
                lengths.push_back(rt::fileLength(1));
              }
            }),
            0);
  int64_t total = 0;
  for (size_t i = 0; i < sizes.size(); ++i) {
    total += sizes[i];
    EXPECT_EQ(lengths[i], total) << "after piece " << i;
  }
  EXPECT_TRUE(rtest::readFile("OUT.BIN") == expected);
}

TEST_F(FileAccess, PendingWritesCountInLengthAndPosition) {
  int64_t length = -1, position = -1;
  std::vector<int64_t> positions;
  EXPECT_EQ(failureOf([&] {
              rt::openFile(1, rt::lit("OUT.TXT"), FileMode::SequentialWrite);
              static uint8_t bytes[100000];
              int64_t written = 0;
              for (int64_t total : {0, 127, 128, 255, 256, 100000}) {
                rt::writeBytes(1, bytes, total - written);
                written = total;
                positions.push_back(rt::readPosition(1));
              }
              length = rt::fileLength(1);
              position = rt::readPosition(1);
            }),
            0);
  EXPECT_EQ(positions, (std::vector<int64_t>{0, 0, 1, 1, 2, 781}));
  EXPECT_EQ(length, 100000);
  EXPECT_EQ(position, 781);
}

TEST_F(FileAccess, ReadPositionOfLinesInUnitsOf128) {
  // Lines of 127 bytes + CR: 128 bytes each; then a line of 1 + CR LF.
  const std::string line(127, 'p');
  rtest::writeFile("IN.TXT", line + "\r" + line + "\r" + "x\r\n" + "rest");
  std::vector<int64_t> positions;
  EXPECT_EQ(failureOf([&] {
              rt::openFile(1, rt::lit("IN.TXT"), FileMode::SequentialRead);
              positions.push_back(rt::readPosition(1));
              rt::atEnd(1);
              positions.push_back(rt::readPosition(1));
              for (int i = 0; i < 3; ++i) {
                rt::readLine(1);
                positions.push_back(rt::readPosition(1));
              }
            }),
            0);
  // 0 consumed -> 1, 0 -> 1, 128 -> 1, 256 -> 2, 259 -> 3.
  EXPECT_EQ(positions, (std::vector<int64_t>{1, 1, 1, 2, 3}));
}

TEST_F(FileAccess, SeekByteStartsTheNextLineThere) {
  // 39999 bytes of short lines, then the index at byte 40000.
  std::string bytes;
  for (int i = 0; i < 399; ++i) bytes += std::string(98, 'x') + "\r\n";
  bytes += std::string(97, 'y') + "\r\n";
  bytes += "INDEX\r\nNEXT\r\n";
  rtest::writeFile("ALLFILES.EXE", bytes);
  std::vector<std::string> lines;
  int64_t position = 0;
  EXPECT_EQ(failureOf([&] {
              rt::openFile(1, rt::lit("ALLFILES.EXE"), FileMode::SequentialRead);
              lines.push_back(str(rt::readLine(1)).substr(0, 3));
              rt::seekByte(1, 40000);
              lines.push_back(str(rt::readLine(1)));
              position = rt::readPosition(1);
              rt::seekByte(1, 39999);
              lines.push_back(str(rt::readLine(1)));
              rt::seekByte(1, 40000);
              lines.push_back(str(rt::readLine(1)));
              rt::seekByte(1, 1000000);  // past the end: nothing left
              lines.push_back(rt::atEnd(1) ? "<end>" : "?");
              rt::seekByte(1, 3000000000LL);
              position = position * 1000000000000LL + rt::readPosition(1);
            }),
            0);
  EXPECT_EQ(lines, (std::vector<std::string>{"xxx", "INDEX", "\nINDEX", "INDEX", "<end>"}));
  // 40006 consumed -> 313; then 2999999999 consumed -> 23437500.
  EXPECT_EQ(position, 313 * 1000000000000LL + 23437500);
}

TEST_F(FileAccess, SeekWhileWritingOverwrites) {
  EXPECT_EQ(failureOf([] {
              rt::openFile(1, rt::lit("OUT.TXT"), FileMode::SequentialWrite);
              rt::writeText(1, rt::lit("ABCDEF"), false);
              rt::seekByte(1, 3);
              rt::writeText(1, rt::lit("x"), false);
            }),
            0);
  EXPECT_EQ(rtest::readFile("OUT.TXT"), "ABxDEF");
}

TEST_F(FileAccess, BlocksShortAtTheEnd) {
  std::string bytes(40150, 'v');
  bytes[40000] = 'W';
  rtest::writeFile("ALLFILES.EXE", bytes);
  std::vector<int64_t> seen;
  static uint8_t block[20000];
  EXPECT_EQ(failureOf([&] {
              rt::openExistingForBytes(1, rt::lit("ALLFILES.EXE"));
              seen.push_back(rt::atEnd(1));
              seen.push_back(rt::readBlock(1, block, 20000));
              seen.push_back(rt::readPosition(1));
              seen.push_back(rt::atEnd(1));
              rt::seekByte(1, 40001);
              seen.push_back(rt::readBlock(1, block, 20000));
              seen.push_back(block[0]);
              seen.push_back(rt::atEnd(1));
              seen.push_back(rt::readBlock(1, block, 20000));
              seen.push_back(rt::atEnd(1));
              rt::seekByte(1, 40151);
              seen.push_back(rt::atEnd(1));
              seen.push_back(rt::readBlock(1, block, 0));
              seen.push_back(rt::readPosition(1));
              seen.push_back(rt::fileLength(1));
            }),
            0);
  EXPECT_EQ(seen, (std::vector<int64_t>{false, 20000, 20000, false, 150, 'W', true, 0, true, false, 0, 40150,
                                         40150}));
}

TEST_F(FileAccess, ByteAccessReadsExactlyToTheEndWithoutEnding) {
  rtest::writeFile("B.BIN", std::string(100, 'b'));
  std::vector<int64_t> seen;
  static uint8_t block[100];
  EXPECT_EQ(failureOf([&] {
              rt::openFile(1, rt::lit("B.BIN"), FileMode::ByteAccess);
              seen.push_back(rt::readBlock(1, block, 100));
              seen.push_back(rt::atEnd(1));
              seen.push_back(rt::readBlock(1, block, 1));
              seen.push_back(rt::atEnd(1));
              rt::seekByte(1, 101);
              rt::writeText(1, rt::lit("more"), true);
              seen.push_back(rt::fileLength(1));
            }),
            0);
  EXPECT_EQ(seen, (std::vector<int64_t>{100, false, 0, true, 106}));
}

TEST_F(FileAccess, AFullDiskIsFailure61) {
  if (!rtest::fileExists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  ASSERT_EQ(symlink("/dev/full", "FULL.TXT"), 0);
  EXPECT_EQ(failureOf([] {
              rt::openFile(1, rt::lit("FULL.TXT"), FileMode::SequentialWrite);
              rt::writeText(1, rt::lit("pending"), true);
              rt::closeFile(1);
            }),
            rt::kDiskFull);
  EXPECT_EQ(failureOf([] {
              rt::openFile(1, rt::lit("FULL.TXT"), FileMode::SequentialWrite);
              static uint8_t lots[3 * platform::kWriteBufferBytes];
              rt::writeBytes(1, lots, sizeof lots);
            }),
            rt::kDiskFull);
  // Ending a run never raises, whatever its files' pending bytes meet.
  EXPECT_EQ(failureOf([] {
              rt::openFile(1, rt::lit("FULL.TXT"), FileMode::SequentialWrite);
              rt::writeText(1, rt::lit("x"), false);
              rt::closeAllFiles();  // never raises
              rt::openFile(1, rt::lit("OTHER.TXT"), FileMode::SequentialWrite);
            }),
            0);
}

// A device behind a name is no file to read lines from: /dev/zero would
// feed one endless line of dropped NUL bytes and the reader would never end.
TEST_F(FileAccess, ADeviceIsNotReadAsAFile) {
  if (!rtest::fileExists("/dev/zero")) GTEST_SKIP() << "no /dev/zero";
  ASSERT_EQ(symlink("/dev/zero", "ALLFILES.EXE"), 0);
  EXPECT_EQ(failureOf([] { rt::openFile(1, rt::lit("ALLFILES.EXE"), FileMode::SequentialRead); }),
            rt::kPathFileAccessError);
  EXPECT_EQ(failureOf([] { rt::openExistingForBytes(1, rt::lit("ALLFILES.EXE")); }), rt::kPathFileAccessError);
}

TEST_F(FileAccess, NoDescriptorLeftIsFailure67) {
  rtest::writeFile("IN.TXT", "x\r\n");
  const pid_t pid = fork();
  if (pid == 0) {
    const int lowestFree = dup(0);
    close(lowestFree);
    struct rlimit limit;
    getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = static_cast<rlim_t>(lowestFree);
    setrlimit(RLIMIT_NOFILE, &limit);
    _exit(failureOf([] { rt::openFile(1, rt::lit("IN.TXT"), FileMode::SequentialRead); }));
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), rt::kTooManyFiles);
}

TEST_F(FileAccess, AFileSizeLimitIsFailure61) {
  struct rlimit before;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
  struct rlimit small = before;
  small.rlim_cur = 1000;
  int failure = failureOf([&] {
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    rt::openFile(1, rt::lit("BIG.TXT"), FileMode::SequentialWrite);
    for (int i = 0; i < 100; ++i) rt::writeText(1, rt::lit("0123456789012345678"), true);
    rt::closeFile(1);
  });
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &before), 0);
  EXPECT_EQ(failure, rt::kDiskFull);
}

}  // namespace
