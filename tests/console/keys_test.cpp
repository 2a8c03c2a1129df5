// Key reads: readKeyCode hands out a key's whole code, polled or waited for,
// waitKey gives an extended key as 0 and keeps its scan code for the next
// waitKey, and an ended input answers at once.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "runtime/console.h"
#include "tests/console/console_harness.h"

namespace {

using consoletest::kNoFailure;
using consoletest::runInProgram;

// A poll may answer "no key yet" while the keyboard limits how often it
// looks; keep asking for a while (bounded, never a hang).
int pollUntilKey() {
  auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (std::chrono::steady_clock::now() < giveUp) {
    int code = rt::readKeyCode(rt::KeyRead::Poll);
    if (code != rt::kNoKeyYet) return code;
  }
  return rt::kNoKeyYet;
}

std::vector<int> waitKeys(int count) {
  std::vector<int> keys;
  for (int i = 0; i < count; ++i) keys.push_back(rt::waitKey());
  return keys;
}

struct WaitCase {
  const char* name;
  std::string script;
  std::vector<int> keys;  // what successive waitKey calls give
};

class ConsoleWaitKey : public ::testing::TestWithParam<WaitCase> {};

TEST_P(ConsoleWaitKey, GivesCharactersAndHeldBackScanCodes) {
  const WaitCase& c = GetParam();
  std::vector<int> got;
  ASSERT_EQ(runInProgram([&] { got = waitKeys(static_cast<int>(c.keys.size())); }, c.script),
            kNoFailure);
  EXPECT_EQ(got, c.keys) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Console, ConsoleWaitKey,
    ::testing::Values(
        WaitCase{"letters", "ab", {'a', 'b', rt::kKeysEnded}},
        WaitCase{"Enter and Esc", "\r\x1b", {13, 27, rt::kKeysEnded}},
        WaitCase{"Up is 0 then 0x48", "\x1b[A", {0, 0x48, rt::kKeysEnded}},
        WaitCase{"Down then a letter", "\x1b[Bq", {0, 0x50, 'q', rt::kKeysEnded}},
        WaitCase{"F1 and PgDn", "\x1bOP\x1b[6~", {0, 0x3B, 0, 0x51, rt::kKeysEnded}},
        WaitCase{"a kept code comes even after the input ended", "\x1b[F", {0, 0x4F, rt::kKeysEnded}},
        WaitCase{"ended input answers every time", "", {rt::kKeysEnded, rt::kKeysEnded}}));

TEST(ConsoleReadKeyCode, PollGivesACharacterCode) {
  int code = 0;
  ASSERT_EQ(runInProgram([&] { code = pollUntilKey(); }, "a"), kNoFailure);
  EXPECT_EQ(code, 'a');
}

TEST(ConsoleReadKeyCode, PollGivesTheWholeCodeOfAnExtendedKey) {
  int first = 0;
  int second = 0;
  ASSERT_EQ(runInProgram([&] {
              first = pollUntilKey();
              second = pollUntilKey();
            },
                         "\x1b[A\x1b[H"),
            kNoFailure);
  EXPECT_EQ(first, rt::keys::kUp);
  EXPECT_EQ(second, rt::keys::kHome);
}

TEST(ConsoleReadKeyCode, WaitGivesWholeCodesThenTheEnd) {
  std::vector<int> got;
  ASSERT_EQ(runInProgram([&] {
              for (int i = 0; i < 4; ++i) got.push_back(rt::readKeyCode(rt::KeyRead::Wait));
            },
                         "\x1bOPq\x1b[6~"),
            kNoFailure);
  EXPECT_EQ(got, (std::vector<int>{rt::keys::kF1, 'q', rt::keys::kPageDown, rt::kKeysEnded}));
}

TEST(ConsoleReadKeyCode, NeverSeesACodeThatWaitKeyKept) {
  int firstWait = -1;
  int polled = -1;
  int secondWait = -1;
  int thirdWait = -1;
  ASSERT_EQ(runInProgram([&] {
              firstWait = rt::waitKey();
              polled = pollUntilKey();
              secondWait = rt::waitKey();
              thirdWait = rt::waitKey();
            },
                         "\x1b[Bx"),
            kNoFailure);
  EXPECT_EQ(firstWait, 0);
  EXPECT_EQ(polled, 'x');
  EXPECT_EQ(secondWait, 0x50);
  EXPECT_EQ(thirdWait, rt::kKeysEnded);
}

TEST(ConsoleReadKeyCode, AnswersTheEndAtEndedInput) {
  int polled = 0;
  int waited = 0;
  ASSERT_EQ(runInProgram([&] {
              polled = rt::readKeyCode(rt::KeyRead::Poll);
              waited = rt::readKeyCode(rt::KeyRead::Wait);
            },
                         ""),
            kNoFailure);
  EXPECT_EQ(polled, rt::kKeysEnded);
  EXPECT_EQ(waited, rt::kKeysEnded);
}

TEST(ConsoleKeysEnded, IsFalseWhileAScanCodeIsKept) {
  bool whileKept = true;
  bool afterwards = false;
  ASSERT_EQ(runInProgram([&] {
              rt::waitKey();  // 0 of Up; its scan code is kept
              whileKept = rt::keysEnded();
              rt::waitKey();
              rt::waitKey();  // the input has ended
              afterwards = rt::keysEnded();
            },
                         "\x1b[A"),
            kNoFailure);
  EXPECT_FALSE(whileKept);
  EXPECT_TRUE(afterwards);
}

TEST(ConsoleKeysEnded, ANewRunForgetsAKeptScanCode) {
  ASSERT_EQ(runInProgram([] { rt::waitKey(); }, "\x1b[A"), kNoFailure);
  int key = 0;
  ASSERT_EQ(runInProgram([&] { key = rt::waitKey(); }, "z"), kNoFailure);
  EXPECT_EQ(key, 'z');
}

}  // namespace
