// Key reads: pollKey hands out a key's one or two characters at once,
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

// pollKey may answer "no key" while the keyboard limits how often it looks;
// keep asking for a while (bounded, never a hang).
int pollUntilKey(uint8_t out[2]) {
  auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (std::chrono::steady_clock::now() < giveUp) {
    int n = rt::pollKey(out);
    if (n != 0) return n;
  }
  return 0;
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

TEST(ConsolePollKey, GivesOneCharacterForAnOrdinaryKey) {
  uint8_t out[2] = {0xEE, 0xEE};
  int n = -1;
  ASSERT_EQ(runInProgram([&] { n = pollUntilKey(out); }, "a"), kNoFailure);
  EXPECT_EQ(n, 1);
  EXPECT_EQ(out[0], 'a');
}

TEST(ConsolePollKey, GivesZeroAndTheScanCodeForAnExtendedKey) {
  uint8_t first[2] = {0xEE, 0xEE};
  uint8_t second[2] = {0xEE, 0xEE};
  int n1 = -1;
  int n2 = -1;
  ASSERT_EQ(runInProgram([&] {
              n1 = pollUntilKey(first);
              n2 = pollUntilKey(second);
            },
                         "\x1b[A\x1b[H"),
            kNoFailure);
  EXPECT_EQ(n1, 2);
  EXPECT_EQ(first[0], 0);
  EXPECT_EQ(first[1], 0x48);
  EXPECT_EQ(n2, 2);
  EXPECT_EQ(second[0], 0);
  EXPECT_EQ(second[1], 0x47);
}

TEST(ConsolePollKey, NeverSeesACodeThatWaitKeyKept) {
  int firstWait = -1;
  int polled = -1;
  uint8_t out[2] = {0xEE, 0xEE};
  int secondWait = -1;
  int thirdWait = -1;
  ASSERT_EQ(runInProgram([&] {
              firstWait = rt::waitKey();
              polled = pollUntilKey(out);
              secondWait = rt::waitKey();
              thirdWait = rt::waitKey();
            },
                         "\x1b[Bx"),
            kNoFailure);
  EXPECT_EQ(firstWait, 0);
  EXPECT_EQ(polled, 1);
  EXPECT_EQ(out[0], 'x');
  EXPECT_EQ(secondWait, 0x50);
  EXPECT_EQ(thirdWait, rt::kKeysEnded);
}

TEST(ConsolePollKey, AnswersNothingAtEndedInput) {
  uint8_t out[2] = {0xEE, 0xEE};
  int n = -1;
  ASSERT_EQ(runInProgram([&] { n = rt::pollKey(out); }, ""), kNoFailure);
  EXPECT_EQ(n, 0);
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
