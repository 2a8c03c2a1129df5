// Copying bytes from a file open for byte access to one open for writing.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "platform/limits.h"
#include "runtime/failure.h"
#include "runtime/files.h"
#include "tests/runtime/runtime_support.h"

namespace {

using rt::FileMode;
using rtest::failureOf;

class CopyBytes : public rtest::InTempDir {};

// Bytes that differ from place to place, so a shifted copy shows.
std::string pattern(size_t count) {
  std::string s(count, '\0');
  for (size_t i = 0; i < count; ++i) s[i] = static_cast<char>((i * 7 + i / 251) & 0xff);
  return s;
}

// A copy starts where the source was left and follows what was written
// before it; what is written after it follows the copy, and both files
// answer the positions and lengths they would after reading and writing.
TEST_F(CopyBytes, CopiesFromThePositionBetweenWrittenBytes) {
  const std::string source = pattern(3 * platform::kWriteBufferBytes + 1234);
  rtest::writeFile("LIST.TMP", source);
  const int64_t count = 2 * platform::kWriteBufferBytes + 77;
  int64_t copied = -1;
  int64_t sourcePosition = -1;
  bool sourceEnded = true;
  int64_t targetPosition = -1;
  int64_t targetLength = -1;
  EXPECT_EQ(failureOf([&] {
              rt::openFile(1, rt::lit("LIST.TMP"), FileMode::ByteAccess);
              rt::openFile(2, rt::lit("OUT.EXE"), FileMode::SequentialWrite);
              uint8_t first[5];
              rt::readBlock(1, first, 5);
              rt::writeText(2, rt::lit("head"), true);
              copied = rt::copyBytes(1, 2, count);
              sourcePosition = rt::readPosition(1);
              sourceEnded = rt::atEnd(1);
              rt::writeText(2, rt::lit("tail"), false);
              targetPosition = rt::readPosition(2);
              targetLength = rt::fileLength(2);
              rt::closeFile(2);
              rt::closeFile(1);
            }),
            0);
  const std::string expected = "head\r\n" + source.substr(5, count) + "tail";
  EXPECT_EQ(copied, count);
  EXPECT_EQ(sourcePosition, 5 + count);
  EXPECT_FALSE(sourceEnded);
  EXPECT_EQ(targetPosition, static_cast<int64_t>(expected.size()) / 128);
  EXPECT_EQ(targetLength, static_cast<int64_t>(expected.size()));
  EXPECT_TRUE(rtest::readFile("OUT.EXE") == expected);
}

// Asking for more than is left copies the rest and ends the source, as a
// short readBlock does; asking again copies nothing.
TEST_F(CopyBytes, PastTheEndCopiesTheRest) {
  rtest::writeFile("LIST.TMP", "0123456789");
  int64_t first = -1;
  int64_t second = -1;
  int64_t none = -1;
  bool endedAfterNone = true;
  bool ended = false;
  EXPECT_EQ(failureOf([&] {
              rt::openFile(1, rt::lit("LIST.TMP"), FileMode::ByteAccess);
              rt::openFile(2, rt::lit("OUT.EXE"), FileMode::SequentialWrite);
              none = rt::copyBytes(1, 2, 0);
              endedAfterNone = rt::atEnd(1);
              rt::seekByte(1, 4);
              first = rt::copyBytes(1, 2, 100);
              ended = rt::atEnd(1);
              second = rt::copyBytes(1, 2, 100);
              rt::closeFile(2);
            }),
            0);
  EXPECT_EQ(none, 0);
  EXPECT_FALSE(endedAfterNone);
  EXPECT_EQ(first, 7);
  EXPECT_TRUE(ended);
  EXPECT_EQ(second, 0);
  EXPECT_EQ(rtest::readFile("OUT.EXE"), "3456789");
}

TEST_F(CopyBytes, WrongModesNumbersAndCounts) {
  rtest::writeFile("LIST.TMP", "0123456789");
  struct Case {
    const char* what;
    std::function<void()> work;
    int failure;
  };
  const Case cases[] = {
      {"from a file read by lines",
       [] {
         rt::openFile(1, rt::lit("LIST.TMP"), FileMode::SequentialRead);
         rt::openFile(2, rt::lit("OUT.EXE"), FileMode::SequentialWrite);
         rt::copyBytes(1, 2, 1);
       },
       rt::kBadFileMode},
      {"to a file open for byte access",
       [] {
         rt::openFile(1, rt::lit("LIST.TMP"), FileMode::ByteAccess);
         rt::openFile(2, rt::lit("OUT.EXE"), FileMode::ByteAccess);
         rt::copyBytes(1, 2, 1);
       },
       rt::kBadFileMode},
      {"to a number not open",
       [] {
         rt::openFile(1, rt::lit("LIST.TMP"), FileMode::ByteAccess);
         rt::copyBytes(1, 2, 1);
       },
       rt::kBadFileNumber},
      {"a negative count",
       [] {
         rt::openFile(1, rt::lit("LIST.TMP"), FileMode::ByteAccess);
         rt::openFile(2, rt::lit("OUT.EXE"), FileMode::SequentialWrite);
         rt::copyBytes(1, 2, -1);
       },
       rt::kArgumentOutOfRange},
  };
  for (const Case& c : cases) EXPECT_EQ(failureOf(c.work), c.failure) << c.what;
}

// A device the kernel will not copy into takes the buffered way, which
// meets the full disk like any write.
TEST_F(CopyBytes, AFullDiskIsFailure61) {
  if (!rtest::fileExists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  rtest::writeFile("LIST.TMP", pattern(100000));
  ASSERT_EQ(symlink("/dev/full", "FULL.EXE"), 0);
  EXPECT_EQ(failureOf([] {
              rt::openFile(1, rt::lit("LIST.TMP"), FileMode::ByteAccess);
              rt::openFile(2, rt::lit("FULL.EXE"), FileMode::SequentialWrite);
              rt::copyBytes(1, 2, 100000);
            }),
            rt::kDiskFull);
  // Bytes pending before the copy meet the full disk first.
  EXPECT_EQ(failureOf([] {
              rt::openFile(1, rt::lit("LIST.TMP"), FileMode::ByteAccess);
              rt::openFile(2, rt::lit("FULL.EXE"), FileMode::SequentialWrite);
              rt::writeText(2, rt::lit("pending"), true);
              rt::copyBytes(1, 2, 0);
            }),
            rt::kDiskFull);
}

TEST_F(CopyBytes, AFileSizeLimitIsFailure61) {
  rtest::writeFile("LIST.TMP", pattern(100000));
  struct rlimit before;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
  struct rlimit small = before;
  small.rlim_cur = 50000;
  int failure = failureOf([&] {
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    rt::openFile(1, rt::lit("LIST.TMP"), FileMode::ByteAccess);
    rt::openFile(2, rt::lit("OUT.EXE"), FileMode::SequentialWrite);
    rt::copyBytes(1, 2, 100000);
  });
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &before), 0);
  EXPECT_EQ(failure, rt::kDiskFull);
}

// A device as the source: the kernel refuses to copy from it, and the bytes
// go through a buffer instead, whole and in order.
TEST_F(CopyBytes, ASourceTheKernelRefusesIsCopiedThroughABuffer) {
  if (!rtest::fileExists("/dev/zero")) GTEST_SKIP() << "no /dev/zero";
  ASSERT_EQ(symlink("/dev/zero", "ZERO.TMP"), 0);
  const int64_t count = 100001;
  int64_t copied = -1;
  int64_t position = -1;
  EXPECT_EQ(failureOf([&] {
              rt::openFile(1, rt::lit("ZERO.TMP"), FileMode::ByteAccess);
              rt::openFile(2, rt::lit("OUT.EXE"), FileMode::SequentialWrite);
              rt::writeText(2, rt::lit("x"), false);
              copied = rt::copyBytes(1, 2, count);
              position = rt::readPosition(1);
              rt::writeText(2, rt::lit("y"), false);
              rt::closeFile(2);
            }),
            0);
  EXPECT_EQ(copied, count);
  EXPECT_EQ(position, count);
  EXPECT_TRUE(rtest::readFile("OUT.EXE") == "x" + std::string(count, '\0') + "y");
}

}  // namespace
