// In-process drawing of screen images through platform::display, with the
// bytes captured and shown on a terminal emulator.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/test_seams.h"
#include "tests/support/virtual_terminal.h"

namespace terminal_test {

// What the display side sent, one string per send.
inline std::vector<std::string> sends;
inline void captureSend(const uint8_t* bytes, int64_t count) {
  sends.emplace_back(reinterpret_cast<const char*>(bytes), static_cast<size_t>(count));
}
inline std::string allSent() {
  std::string all;
  for (const std::string& s : sends) all += s;
  return all;
}

inline platform::ScreenImage blankImage(uint8_t attribute = 0x07) {
  platform::ScreenImage image{};
  for (auto& row : image.cells) {
    for (auto& cell : row) cell = {' ', attribute};
  }
  image.cursorRow = 1;
  image.cursorColumn = 1;
  image.cursorShown = true;
  return image;
}

inline void putText(platform::ScreenImage& image, int row, int column, const std::string& text,
                    uint8_t attribute = 0x07) {
  for (size_t i = 0; i < text.size() && column + static_cast<int>(i) <= 80; ++i) {
    image.cells[row - 1][column - 1 + i] = {static_cast<uint8_t>(text[i]), attribute};
  }
}

// Sets the terminal environment for one test and puts it back afterwards.
class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG", "COLORTERM"}) {
      const char* value = std::getenv(name);
      saved_[name] = value ? std::optional<std::string>(value) : std::nullopt;
    }
    setEnvironment("C.UTF-8", "truecolor");
    sends.clear();
  }
  void TearDown() override {
    for (const auto& [name, value] : saved_) {
      if (value) {
        setenv(name.c_str(), value->c_str(), 1);
      } else {
        unsetenv(name.c_str());
      }
    }
  }
  // The locale goes to LANG (LC_ALL and LC_CTYPE unset); "" unsets.
  static void setEnvironment(const char* lang, const char* colourTerm) {
    unsetenv("LC_ALL");
    unsetenv("LC_CTYPE");
    if (*lang) setenv("LANG", lang, 1); else unsetenv("LANG");
    if (*colourTerm) setenv("COLORTERM", colourTerm, 1); else unsetenv("COLORTERM");
  }
  void openTerminal() {
    platform::display::openAs(platform::display::Side::Terminal, captureSend);
  }
  // Everything sent so far, shown on a fresh 25 x 80 terminal (or larger).
  std::unique_ptr<lsttest::VirtualTerminal> shown(int rows = 25) {
    auto vt = std::make_unique<lsttest::VirtualTerminal>(rows, 80);
    vt->feed(allSent());
    return vt;
  }

 private:
  std::map<std::string, std::optional<std::string>> saved_;
};

}  // namespace terminal_test
