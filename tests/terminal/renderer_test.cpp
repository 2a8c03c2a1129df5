// The terminal side drawn in-process: glyphs, colours, safety of the bytes,
// ASCII stand-ins, changed cells only, flush rate, bell, cursor and the end.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>

#include "platform/shared/cp437.h"
#include "platform/terminal/renderer.h"
#include "tests/terminal/screen_fixture.h"

namespace {

using namespace terminal_test;
using platform::ScreenImage;
namespace display = platform::display;

// The VGA palette as a PC shows it; note brown, not dark yellow.
constexpr uint32_t kVga[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                               0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                               0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
// The ANSI colour that stands for each VGA colour (VGA 1 blue is ANSI 4).
constexpr uint32_t kAnsi[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};

// Every byte in every attribute: cell i holds byte i % 256 in attribute
// (i * 97 + i / 256) % 256, which runs through all 256 attributes.
ScreenImage everyByteAndColour() {
  ScreenImage image = blankImage();
  for (int i = 0; i < 2000; ++i) {
    image.cells[i / 80][i % 80] = {static_cast<uint8_t>(i % 256), static_cast<uint8_t>((i * 97 + i / 256) % 256)};
  }
  return image;
}

bool isBlankByte(uint8_t b) { return b == 0 || b == ' ' || b == 255; }

void expectCellsAsDrawn(const lsttest::VirtualTerminal& vt, const ScreenImage& image, bool trueColour) {
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      const platform::Cell& want = image.cells[row - 1][column - 1];
      lsttest::ScreenCell got = vt.cell(row, column);
      uint32_t character = want.glyph == 0 ? ' ' : platform::cp437::kUnicode[want.glyph];
      ASSERT_EQ(got.character, character) << "row " << row << " column " << column;
      int fg = want.attribute & 15, bg = (want.attribute >> 4) & 7;
      ASSERT_EQ(got.bgRgb, trueColour);
      ASSERT_EQ(got.bg, trueColour ? kVga[bg] : kAnsi[bg]) << "row " << row << " column " << column;
      ASSERT_EQ(got.blink, (want.attribute & 0x80) != 0) << "row " << row << " column " << column;
      if (isBlankByte(want.glyph)) continue;  // a blank shows no foreground
      ASSERT_EQ(got.fgRgb, trueColour);
      ASSERT_EQ(got.fg, trueColour ? kVga[fg] : kAnsi[fg]) << "row " << row << " column " << column;
    }
  }
}

class Renderer : public ScreenTest {};

TEST_F(Renderer, EveryByteAndColourInTrueColour) {
  openTerminal();
  ScreenImage image = everyByteAndColour();
  display::update(image, true);
  expectCellsAsDrawn(*shown(), image, true);
  display::close(image);
}

TEST_F(Renderer, EveryByteAndColourInTheSixteenAnsiColours) {
  setEnvironment("en_US.UTF-8", "");
  openTerminal();
  ScreenImage image = everyByteAndColour();
  display::update(image, true);
  expectCellsAsDrawn(*shown(), image, false);
  display::close(image);
}

TEST_F(Renderer, NamedGlyphsAndTheColoursThatDifferFromAnsiOrder) {
  openTerminal();
  ScreenImage image = blankImage();
  image.cells[0][0] = {1, 0x06};     // smiling face, brown
  image.cells[0][1] = {205, 0x13};   // double horizontal, cyan on blue
  image.cells[0][2] = {219, 0x41};   // full block, blue on red
  image.cells[0][3] = {127, 0x9E};   // house, blinking yellow on blue
  image.cells[0][4] = {0, 0x60};     // byte 0 on brown: a blank
  display::update(image, true);
  auto vt = shown();
  EXPECT_EQ(vt->cell(1, 1).character, 0x263Au);
  EXPECT_EQ(vt->cell(1, 1).fg, 0xAA5500u);
  EXPECT_EQ(vt->cell(1, 2).character, 0x2550u);
  EXPECT_EQ(vt->cell(1, 2).fg, 0x00AAAAu);
  EXPECT_EQ(vt->cell(1, 2).bg, 0x0000AAu);
  EXPECT_EQ(vt->cell(1, 3).character, 0x2588u);
  EXPECT_EQ(vt->cell(1, 3).bg, 0xAA0000u);
  EXPECT_EQ(vt->cell(1, 4).character, 0x2302u);
  EXPECT_TRUE(vt->cell(1, 4).blink);
  EXPECT_FALSE(vt->cell(1, 3).blink);
  EXPECT_EQ(vt->cell(1, 5).character, static_cast<uint32_t>(' '));
  EXPECT_EQ(vt->cell(1, 5).bg, 0xAA5500u);
  display::close(image);
}

// Checks that `out`, read as UTF-8, holds no control character other than
// the layer's own CSI sequences, line ends and the bell.
void expectNoControlsFromData(const std::string& out) {
  size_t i = 0;
  while (i < out.size()) {
    uint8_t b = static_cast<uint8_t>(out[i]);
    if (b == 0x1b) {
      ASSERT_LT(i + 1, out.size());
      ASSERT_EQ(out[i + 1], '[') << "at " << i;
      size_t j = i + 2;
      while (j < out.size() && (std::isdigit(static_cast<unsigned char>(out[j])) || out[j] == ';' || out[j] == '?')) ++j;
      ASSERT_LT(j, out.size());
      ASSERT_NE(std::string("mHJCKhl").find(out[j]), std::string::npos) << "CSI ending in " << out[j];
      i = j + 1;
      continue;
    }
    if (b < 0x20) {
      ASSERT_TRUE(b == '\r' || b == '\n' || b == 7) << "control " << int(b) << " at " << i;
      ++i;
      continue;
    }
    ASSERT_NE(b, 0x7F) << "DEL at " << i;
    if (b < 0x80) {
      ++i;
      continue;
    }
    int length = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : 2;
    ASSERT_GE(b, 0xC2) << "not UTF-8 at " << i;
    ASSERT_LE(i + length, out.size());
    uint32_t cp = b & (0x3F >> (length - 1));
    for (int k = 1; k < length; ++k) {
      uint8_t c = static_cast<uint8_t>(out[i + k]);
      ASSERT_EQ(c & 0xC0, 0x80) << "not UTF-8 at " << i;
      cp = cp << 6 | (c & 0x3F);
    }
    ASSERT_FALSE(cp >= 0x80 && cp <= 0x9F) << "C1 control U+" << std::hex << cp;
    i += length;
  }
}

ScreenImage hostileImage(int shift) {
  ScreenImage image = blankImage();
  for (int i = 0; i < 2000; ++i) {
    image.cells[i / 80][i % 80] = {static_cast<uint8_t>((i + shift) % 256), static_cast<uint8_t>(i % 256)};
  }
  const char* attacks[] = {"\x1b[2J\x1b[?1049h", "\x1b]0;owned\x07", "\x9b" "31m\x9d" "0;x\x9c",
                           "\x1bP+q544e\x1b\\", "\x1b[6n\x1b[c\x1b[>c", "\r\n\b\x7f\x05"};
  int row = 10;
  for (const char* attack : attacks) putText(image, row++, 3, attack, 0x1F);
  return image;
}

TEST_F(Renderer, HostileCellsNeverReachTheTerminalAsControls) {
  openTerminal();
  for (int shift = 0; shift < 256; shift += 37) {
    display::update(hostileImage(shift), true);
    display::bell();
  }
  display::close(hostileImage(3));
  std::string out = allSent();
  expectNoControlsFromData(out);
  auto vt = shown();
  EXPECT_EQ(vt->answers(), "") << "something in the output asked the terminal a question";
}

TEST_F(Renderer, NonUtf8LocaleGetsAsciiStandIns) {
  setEnvironment("C", "truecolor");
  openTerminal();
  ScreenImage image = hostileImage(0);
  const uint8_t frame[] = {0xC9, 0xCD, 0xBB, 0xBA, 0xB3, 0xC4, 0xDA, 0xC5, 0xDB, 0xB0, 0xDF, 0x82, 1, 0xE0};
  for (size_t i = 0; i < sizeof frame; ++i) image.cells[0][i] = {frame[i], 0x07};
  display::update(image, true);
  display::close(image);
  std::string out = allSent();
  for (char c : out) ASSERT_LT(static_cast<uint8_t>(c), 0x80) << "a byte above 127";
  expectNoControlsFromData(out);
  EXPECT_EQ(shown(30)->rowText(1).substr(0, sizeof frame), "+-+||-++###e??");
}

TEST_F(Renderer, StyleFollowsLocaleOrderAndColourTerm) {
  struct Case {
    const char *lcAll, *lcCtype, *lang, *colourTerm;
    bool utf8, trueColour;
  } cases[] = {
      {nullptr, nullptr, "en_US.UTF-8", "truecolor", true, true},
      {nullptr, nullptr, "nl_NL.utf8", "24bit", true, true},
      {"C", nullptr, "en_US.UTF-8", "", false, false},
      {"C.UTF-8", "C", "C", "yes", true, false},
      {"", "POSIX", "en_US.UTF-8", nullptr, false, false},
      {"", "", "de_DE.UTF-8", nullptr, true, false},
      {nullptr, nullptr, nullptr, nullptr, false, false},
      {nullptr, nullptr, "en_US.ISO-8859-1", "truecolor", false, true},
  };
  for (const Case& c : cases) {
    auto set = [](const char* name, const char* value) {
      if (value) setenv(name, value, 1); else unsetenv(name);
    };
    set("LC_ALL", c.lcAll);
    set("LC_CTYPE", c.lcCtype);
    set("LANG", c.lang);
    set("COLORTERM", c.colourTerm);
    platform::TerminalStyle style = platform::styleFromEnvironment();
    EXPECT_EQ(style.utf8, c.utf8) << (c.lang ? c.lang : "-");
    EXPECT_EQ(style.trueColour, c.trueColour) << (c.colourTerm ? c.colourTerm : "-");
  }
}

}  // namespace
