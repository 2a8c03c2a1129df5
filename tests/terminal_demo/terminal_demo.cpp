// A small program for the terminal tests: draws a framed colour screen
// through the runtime's console and shows the code of each key pressed.
//
//   terminal_demo          the key screen; Esc ends (status 0), 'c' clears
//                          the screen and ends, 'b' rings the bell, 'h'/'s'
//                          hide/show the cursor, 'f' raises failure 5 with
//                          no handler (status 1); the end of input: status 4
//   terminal_demo scan N   N lines of work, each changing three rows, then
//                          a key wait
//   terminal_demo end      the key screen drawn, then the end at once
//                          (status 0), with no key wait
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "runtime/console.h"
#include "runtime/failure.h"
#include "runtime/program.h"

namespace {

struct DemoState {
  bool endAtOnce;
  long scanLines;
  int keys;
};
DemoState demo;

void resetDemo() { demo.keys = 0; }

void put(int row, int column, int fg, int bg, const char* text) {
  rt::setColour(fg, bg);
  rt::setCursor(row, column);
  rt::writeText(rt::cstr(text));
}

void putBytes(int row, int column, int fg, int bg, const uint8_t* bytes, int count) {
  rt::setColour(fg, bg);
  rt::setCursor(row, column);
  rt::writeTextUnwrapped(rt::Text{bytes, count});
}

void drawFrame() {
  rt::setColour(7, 0);
  rt::clearScreen();
  uint8_t line[80];
  line[0] = 0xC9;
  std::memset(line + 1, 0xCD, 78);
  line[79] = 0xBB;
  putBytes(1, 1, 14, 1, line, 80);
  for (int row = 2; row <= 23; ++row) {
    uint8_t side = 0xBA;
    putBytes(row, 1, 14, 1, &side, 1);
    putBytes(row, 80, 14, 1, &side, 1);
  }
  line[0] = 0xC8;
  line[79] = 0xBC;
  putBytes(24, 1, 14, 1, line, 80);
  put(3, 30, 15, 1, "Terminal demo");
  for (int c = 0; c < 16; ++c) {
    uint8_t block[4] = {0xDB, 0xDB, 0xDB, 0xDB};
    putBytes(5, 3 + c * 4, c, 0, block, 4);
  }
  put(7, 3, 31, 4, "Blinking");
  const uint8_t glyphs[] = {1, 2, 3, 4, 5, 6, 14, 15, 16, 17, 24, 25, 26, 27, 127, 0xB0, 0xB1, 0xB2};
  putBytes(9, 3, 11, 0, glyphs, sizeof glyphs);
  put(25, 1, 14, 1, "Press keys; Esc ends.                                                           ");
}

void showKey(int key) {
  char text[40];
  std::snprintf(text, sizeof text, "Key %04X  Keys %d   ", static_cast<unsigned>(key), ++demo.keys);
  put(12, 3, 10, 0, text);
}

void keyScreen() {
  drawFrame();
  rt::setCursor(12, 40, 1);
  for (;;) {
    int key = rt::waitKey();
    if (key == rt::kKeysEnded) rt::endProgram(4);
    if (key == 0) key = 256 * rt::waitKey();
    showKey(key);
    if (key == 27) rt::endProgram(0);
    if (key == 'c') {
      rt::setColour(7, 0);
      rt::clearScreen();
      rt::endProgram(0);
    }
    if (key == 'f') rt::raiseFailure(rt::kArgumentOutOfRange);
    if (key == 'b') rt::writeText(rt::lit("\x07"));
    if (key == 'h') rt::setCursor(rt::kKeep, rt::kKeep, 0);
    if (key == 's') rt::setCursor(rt::kKeep, rt::kKeep, 1);
  }
}

void scanScreen() {
  drawFrame();
  char text[40];
  for (long line = 1; line <= demo.scanLines; ++line) {
    std::snprintf(text, sizeof text, "Line %ld", line);
    put(14, 3, 15, 1, text);
    put(15, 3, 14, 1, text);
    put(16, 3, 11, 0, text);
    rt::readKeyCode(rt::KeyRead::Poll);
  }
  put(18, 3, 15, 0, "Scan done");
  rt::waitKey();
}

void body() {
  if (demo.endAtOnce) {
    drawFrame();
  } else if (demo.scanLines > 0) {
    scanScreen();
  } else {
    keyScreen();
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 3 && std::strcmp(argv[1], "scan") == 0) demo.scanLines = std::atol(argv[2]);
  demo.endAtOnce = argc >= 2 && std::strcmp(argv[1], "end") == 0;
  return rt::runProgram(body, resetDemo);
}
