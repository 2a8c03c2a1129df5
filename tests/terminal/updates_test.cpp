// What goes out after the first drawing: changed cells only, at a bounded
// rate, the bell once per flush, the cursor, and the end of a program.
#include <gtest/gtest.h>

#include <chrono>

#include "platform/test_seams.h"
#include "tests/terminal/screen_fixture.h"

namespace {

using namespace terminal_test;
using platform::ScreenImage;
namespace display = platform::display;

class Updates : public ScreenTest {
 protected:
  // A framed screen, drawn; the sends so far are forgotten.
  ScreenImage drawnFrame() {
    openTerminal();
    ScreenImage image = blankImage(0x1E);
    for (int c = 0; c < 80; ++c) image.cells[0][c] = image.cells[23][c] = {0xCD, 0x1E};
    putText(image, 3, 10, "Area menu", 0x1F);
    putText(image, 25, 1, std::string(80, ' '), 0x4E);
    display::update(image, true);
    everything_ = allSent();
    sends.clear();
    return image;
  }
  std::string everything_;
  void TearDown() override {
    display::close(blankImage());
    ScreenTest::TearDown();
  }
};

TEST_F(Updates, OneChangedCellSendsLittle) {
  ScreenImage image = drawnFrame();
  image.cells[12][40] = {'X', 0x1E};
  display::update(image, true);
  ASSERT_EQ(sends.size(), 1u);
  // A cursor move, a colour change, the glyph, the cursor back home.
  EXPECT_LE(sends[0].size(), 40u) << sends[0];
  lsttest::VirtualTerminal vt(25, 80);
  vt.feed(everything_ + sends[0]);
  EXPECT_EQ(vt.cell(13, 41).character, static_cast<uint32_t>('X'));
}

TEST_F(Updates, UnchangedScreenSendsNothing) {
  ScreenImage image = drawnFrame();
  display::update(image, true);
  EXPECT_TRUE(allSent().empty()) << allSent();
}

TEST_F(Updates, ChangedRowUsesOneColourChangePerAttributeRun) {
  ScreenImage image = drawnFrame();
  putText(image, 5, 1, std::string(40, 'a'), 0x1F);
  putText(image, 5, 41, std::string(40, 'b'), 0x2F);
  display::update(image, true);
  std::string out = allSent();
  size_t colourChanges = 0;
  for (size_t at = out.find("m"); at != std::string::npos; at = out.find("m", at + 1)) {
    if (out.rfind("\x1b[", at) != std::string::npos) ++colourChanges;
  }
  EXPECT_LE(colourChanges, 2u) << out;
  EXPECT_LT(out.size(), 80u + 60u) << out;
}

TEST_F(Updates, NearbyChangesAreJoinedWithoutCursorMoves) {
  ScreenImage image = drawnFrame();
  image.cells[4][10] = {'x', 0x1E};
  image.cells[4][13] = {'y', 0x1E};  // two unchanged cells between
  display::update(image, true);
  std::string out = allSent();
  EXPECT_NE(out.find("x  y"), std::string::npos) << out;
  EXPECT_EQ(std::count(out.begin(), out.end(), 'H'), 2) << out;  // to x, and the cursor home
}

TEST_F(Updates, UpdatesBetweenKeyWaitsAreLimitedInRate) {
  ScreenImage image = drawnFrame();
  auto start = std::chrono::steady_clock::now();
  for (int line = 0; line < 20000; ++line) {
    putText(image, 10, 3, std::to_string(line), 0x1F);
    display::update(image, false);
  }
  auto elapsedMs = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
  EXPECT_LE(static_cast<long>(sends.size()), elapsedMs / 25 + 2);
  display::update(image, true);  // the key wait brings the terminal up to date
  lsttest::VirtualTerminal vt(25, 80);
  vt.feed(everything_ + allSent());
  EXPECT_EQ(vt.rowText(10).substr(2), "19999");
  for (const std::string& s : sends) EXPECT_FALSE(s.empty());
}

TEST_F(Updates, BellRingsOncePerFlush) {
  ScreenImage image = drawnFrame();
  display::bell();
  display::bell();
  display::bell();
  display::update(image, true);  // nothing else changed: the bell still goes
  display::bell();
  image.cells[1][1] = {'z', 0x1E};
  display::update(image, true);
  display::update(image, true);
  std::string out = allSent();
  EXPECT_EQ(std::count(out.begin(), out.end(), '\a'), 2) << out;
  ASSERT_EQ(sends.size(), 2u);
}

TEST_F(Updates, CursorShownHiddenAndPlaced) {
  ScreenImage image = drawnFrame();
  image.cursorRow = 10;
  image.cursorColumn = 20;
  image.cursorShown = true;
  display::update(image, true);
  lsttest::VirtualTerminal vt(25, 80);
  vt.feed(everything_ + allSent());
  EXPECT_TRUE(vt.cursorVisible());
  EXPECT_EQ(vt.cursorRow(), 10);
  EXPECT_EQ(vt.cursorColumn(), 20);
  image.cursorShown = false;
  display::update(image, true);
  image.cursorColumn = 81;  // waiting after the last column
  display::update(image, true);
  vt.feed(allSent().substr(sends[0].size()));
  EXPECT_FALSE(vt.cursorVisible());
  image.cursorShown = true;
  sends.clear();
  display::update(image, true);
  vt.feed(allSent());
  EXPECT_TRUE(vt.cursorVisible());
  EXPECT_EQ(vt.cursorRow(), 10);
  EXPECT_EQ(vt.cursorColumn(), 80);
}

class Ending : public ScreenTest {};

TEST_F(Ending, LastScreenStaysWithTheCursorBelowItsText) {
  openTerminal();
  ScreenImage image = blankImage();
  display::update(image, true);
  putText(image, 1, 1, "Usage: LSTWRAP <list> /E|/N", 0x4F);
  putText(image, 3, 5, "last words", 0x0E);
  image.cursorShown = false;
  display::close(image);
  display::close(image);  // a second close adds nothing
  auto vt = shown(40);
  EXPECT_EQ(vt->rowText(1), "Usage: LSTWRAP <list> /E|/N");
  EXPECT_EQ(vt->rowText(3), "    last words");
  EXPECT_EQ(vt->cursorRow(), 4);
  EXPECT_EQ(vt->cursorColumn(), 1);
  EXPECT_TRUE(vt->cursorVisible());
  std::string out = allSent();
  EXPECT_EQ(out.substr(out.rfind("\x1b[0m")).find("\x1b[0m"), 0u);  // colours reset at the end
  EXPECT_NE(out.rfind("\x1b[0m"), std::string::npos);
  // What is typed next comes in the terminal's own colours.
  vt->feed("prompt");
  EXPECT_TRUE(vt->cell(4, 1).fgDefault);
  EXPECT_TRUE(vt->cell(4, 1).bgDefault);
}

TEST_F(Ending, ColouredBottomRowCountsAsText) {
  openTerminal();
  ScreenImage image = blankImage();
  putText(image, 25, 1, std::string(80, ' '), 0x1E);
  display::close(image);
  auto vt = shown(30);
  EXPECT_EQ(vt->cursorRow(), 26);
}

TEST_F(Ending, FullScreenScrollsOnceSoThePromptFollows) {
  openTerminal();
  ScreenImage image = blankImage();
  putText(image, 1, 1, "top");
  putText(image, 25, 1, "bottom");
  display::close(image);
  auto vt = shown(25);
  EXPECT_EQ(vt->rowText(24), "bottom");
  EXPECT_EQ(vt->cursorRow(), 25);
  ASSERT_EQ(vt->scrolledOff().size(), 1u);
  EXPECT_EQ(vt->scrolledOff()[0], "top");
}

TEST_F(Ending, ClearedScreenLeavesNothingBehind) {
  openTerminal();
  ScreenImage image = blankImage();
  putText(image, 5, 5, "soon gone", 0x1F);
  display::update(image, true);
  display::close(blankImage());
  auto vt = shown();
  EXPECT_EQ(vt->screenText(), std::string(25, '\n'));
  EXPECT_EQ(vt->cursorRow(), 1);
  EXPECT_EQ(vt->cursorColumn(), 1);
  EXPECT_TRUE(vt->cell(5, 5).bgDefault);
}

class PlainSide : public ScreenTest {};

TEST_F(PlainSide, WritesOnlyTheFinalScreenAsUtf8Lines) {
  display::openAs(display::Side::Plain, captureSend);
  ScreenImage image = blankImage(0x1E);
  putText(image, 1, 1, "first");
  display::update(image, false);
  display::update(image, true);
  display::bell();
  EXPECT_TRUE(sends.empty());
  putText(image, 2, 3, "x   ");
  image.cells[4][0] = {1, 0x07};
  image.cells[4][1] = {205, 0x07};
  image.cells[4][2] = {0, 0x07};
  image.cells[4][3] = {219, 0x07};
  image.cells[4][4] = {127, 0x07};
  image.cells[4][5] = {0, 0x07};
  display::close(image);
  display::close(image);
  EXPECT_EQ(allSent(), "first\n  x\n\n\n\xe2\x98\xba\xe2\x95\x90 \xe2\x96\x88\xe2\x8c\x82\n");
  ASSERT_EQ(sends.size(), 1u);
}

TEST_F(PlainSide, BlankScreenWritesNothingAndSilentNeverWrites) {
  display::openAs(display::Side::Plain, captureSend);
  display::close(blankImage(0x1E));
  EXPECT_TRUE(sends.empty());
  display::openAs(display::Side::Silent, captureSend);
  ScreenImage image = blankImage();
  putText(image, 1, 1, "hidden");
  display::update(image, true);
  display::close(image);
  EXPECT_TRUE(sends.empty());
  EXPECT_EQ(display::side(), display::Side::Silent);
}

}  // namespace
