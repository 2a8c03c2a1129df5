// Screen updates and key polls come millions of times in a long scan, so
// most of them answer without looking at the clock or the input. These
// cases pin what that must not cost: an update that comes after a quiet
// spell goes out at once, a program that polls seldom has its input looked
// at on every poll, and keys already read come out poll after poll.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "platform/keyboard.h"
#include "tests/terminal/screen_fixture.h"

namespace {

using namespace terminal_test;
using platform::ScreenImage;
namespace display = platform::display;
namespace keyboard = platform::keyboard;
using namespace std::chrono_literals;

// Well past the display's gap between sends and the clock's coarseness.
constexpr auto kQuietSpell = 80ms;

class SeldomUpdates : public ScreenTest {
 protected:
  void TearDown() override {
    display::close(blankImage());
    ScreenTest::TearDown();
  }
};

TEST_F(SeldomUpdates, EachGoesOutWithoutWaitingForAKeyWait) {
  openTerminal();
  ScreenImage image = blankImage(0x1E);
  display::update(image, true);
  lsttest::VirtualTerminal vt(25, 80);
  vt.feed(allSent());
  for (int step = 0; step < 3; ++step) {
    sends.clear();
    std::this_thread::sleep_for(kQuietSpell);
    putText(image, 7, 5, "bar step " + std::to_string(step), 0x1F);
    display::update(image, false);
    ASSERT_EQ(sends.size(), 1u) << "step " << step;
    vt.feed(sends[0]);
    EXPECT_EQ(vt.rowText(7), "    bar step " + std::to_string(step));
  }
}

// A burst of fast updates lets the next few go without the clock; a
// progress bar's worth of console calls after a quiet spell is enough for
// the bar to go out.
TEST_F(SeldomUpdates, AfterABurstABarsWorthOfCallsGoesOut) {
  openTerminal();
  ScreenImage image = blankImage(0x1E);
  display::update(image, true);
  for (int round = 0; round < 3; ++round) {
    for (int line = 0; line < 100000; ++line) {
      putText(image, 3, 1, "line " + std::to_string(line), 0x1E);
      display::update(image, false);
    }
    std::this_thread::sleep_for(kQuietSpell);
    sends.clear();
    for (int call = 0; call < 8 && sends.empty(); ++call) {
      putText(image, 9, 1 + call, std::to_string(round), 0x1F);  // new on the screen
      display::update(image, false);
    }
    EXPECT_EQ(sends.size(), 1u) << "round " << round;
  }
}

TEST_F(SeldomUpdates, AHeldImageGoesOutAsItIsWhenSent) {
  openTerminal();
  ScreenImage image = blankImage(0x1E);
  display::update(image, true);
  // Dense updates: most are held back, and what goes out at the key wait is
  // the image as it stands then.
  for (int line = 0; line < 1000; ++line) {
    putText(image, 3, 1, "line " + std::to_string(line), 0x1E);
    display::update(image, false);
  }
  display::update(image, true);
  lsttest::VirtualTerminal vt(25, 80);
  vt.feed(allSent());
  EXPECT_EQ(vt.rowText(3), "line 999");
}

// Standard input replaced by a pipe for one test.
class PipedKeys : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(pipe(pipe_), 0);
    savedInput_ = dup(0);
    ASSERT_GE(savedInput_, 0);
    ASSERT_EQ(dup2(pipe_[0], 0), 0);
    close(pipe_[0]);
    keyboard::open();
  }
  void TearDown() override {
    keyboard::close();
    if (pipe_[1] >= 0) close(pipe_[1]);
    dup2(savedInput_, 0);
    close(savedInput_);
  }
  void type(const std::string& bytes) {
    ASSERT_EQ(write(pipe_[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  void endInput() {
    close(pipe_[1]);
    pipe_[1] = -1;
  }
  // Polls as fast as it can until something other than "no key" comes, or
  // two seconds pass (then kNoKey).
  static int pollUntilAnswer() {
    auto until = std::chrono::steady_clock::now() + 2s;
    for (;;) {
      int key = keyboard::poll();
      if (key != keyboard::kNoKey || std::chrono::steady_clock::now() > until) return key;
    }
  }
  int pipe_[2] = {-1, -1};
  int savedInput_ = -1;
};

TEST_F(PipedKeys, SeldomPollsLookEveryTime) {
  EXPECT_EQ(keyboard::poll(), keyboard::kNoKey);
  for (char key : std::string("xyz")) {
    std::this_thread::sleep_for(kQuietSpell);
    EXPECT_EQ(keyboard::poll(), keyboard::kNoKey);
    type(std::string(1, key));
    std::this_thread::sleep_for(kQuietSpell);
    EXPECT_EQ(keyboard::poll(), key);
  }
}

TEST_F(PipedKeys, FastPollsSeeAKeyAndKeysReadAheadComeOutAtOnce) {
  for (int i = 0; i < 200000; ++i) ASSERT_EQ(keyboard::poll(), keyboard::kNoKey);
  type("ab\x1b[Bc");
  EXPECT_EQ(pollUntilAnswer(), 'a');
  // Read in the same look: no waiting for the clock.
  EXPECT_EQ(keyboard::poll(), 'b');
  EXPECT_EQ(keyboard::poll(), 0x5000);
  EXPECT_EQ(keyboard::poll(), 'c');
  endInput();
  EXPECT_EQ(pollUntilAnswer(), keyboard::kInputClosed);
  EXPECT_TRUE(keyboard::inputClosed());
  EXPECT_EQ(keyboard::poll(), keyboard::kInputClosed);
}

}  // namespace
