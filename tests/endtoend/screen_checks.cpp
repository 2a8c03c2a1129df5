#include "screen_checks.h"

#include <chrono>
#include <stdexcept>

#include "tests/support/virtual_terminal.h"

namespace endtoend {
namespace {

// Code page 437 bytes 0xB0 to 0xDF: shades, box drawing and blocks.
const char16_t kBoxAndBlocks[] =
    u"░▒▓│┤╡╢╖╕╣║╗╝╜╛┐"
    u"└┴┬├─┼╞╟╚╔╩╦╠═╬╧"
    u"╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀";

const uint32_t kPalette[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
                               0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

constexpr int kWaitMs = 10000;

}  // namespace

std::string utf8FromCp437(const std::string& bytes) {
  std::string out;
  for (unsigned char byte : bytes) {
    if (byte >= 32 && byte < 127) {
      out.push_back(static_cast<char>(byte));
    } else if (byte >= 0xB0 && byte <= 0xDF) {
      out += lsttest::utf8Of(kBoxAndBlocks[byte - 0xB0]);
    } else {
      throw std::runtime_error("a byte the sample is not expected to hold: " + std::to_string(byte));
    }
  }
  return out;
}

std::string repeated(const std::string& utf8, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += utf8;
  return out;
}

std::string withoutTrailingBlanks(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

int paletteNumber(uint32_t rgb, bool isRgb) {
  if (!isRgb) return -1;
  for (int i = 0; i < 16; ++i)
    if (kPalette[i] == rgb) return i;
  return -1;
}

std::string Screen::cells(int row, int column, int count) const {
  std::string out;
  for (int c = column; c < column + count; ++c) {
    lsttest::ScreenCell cell = session_->cell(row, c);
    out += cell.character == 0 ? std::string(" ") : lsttest::utf8Of(cell.character);
  }
  return out;
}

int Screen::foreground(int row, int column) const {
  lsttest::ScreenCell cell = session_->cell(row, column);
  return paletteNumber(cell.fg, cell.fgRgb);
}

int Screen::background(int row, int column) const {
  lsttest::ScreenCell cell = session_->cell(row, column);
  return paletteNumber(cell.bg, cell.bgRgb);
}

bool Screen::waitFor(const std::string& text) {
  if (!session_->waitForText(text, kWaitMs)) return false;
  session_->waitForQuiet(50, 2000);
  return true;
}

bool Screen::waitUntil(const std::function<bool()>& done) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitMs);
  while (!done()) {
    if (std::chrono::steady_clock::now() >= deadline || session_->exited()) return done();
    session_->waitForQuiet(10, 50);
  }
  session_->waitForQuiet(50, 2000);
  return true;
}

void Screen::settle() { session_->waitForQuiet(150, 2000); }

}  // namespace endtoend
