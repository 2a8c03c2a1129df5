// Bytes and time of the terminal side's drawing, in-process (the bytes go
// to a counting sink instead of a terminal):
//   - a full redraw of a box-drawing screen,
//   - one changed row, one changed cell,
//   - a 100 000-line scan that changes three rows per line.
// Each figure is set against a baseline in the same run: drawing every
// cell every time, and sending every update at once.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/display.h"
#include "platform/terminal/renderer.h"
#include "platform/test_seams.h"

namespace {

using platform::ScreenImage;
namespace display = platform::display;

int64_t bytesSent = 0;
int64_t writes = 0;
void countingSink(const uint8_t*, int64_t count) {
  bytesSent += count;
  ++writes;
}

void put(ScreenImage& image, int row, int column, const std::string& text, uint8_t attribute) {
  for (size_t i = 0; i < text.size() && column + i <= 80; ++i) {
    image.cells[row - 1][column - 1 + i] = {static_cast<uint8_t>(text[i]), attribute};
  }
}

// The viewer's kind of screen: a double frame, a menu box, a status line.
ScreenImage boxScreen() {
  ScreenImage image{};
  for (auto& row : image.cells) {
    for (auto& cell : row) cell = {' ', 0x1E};
  }
  for (int c = 2; c < 80; ++c) image.cells[0][c - 1] = image.cells[23][c - 1] = {0xCD, 0x1E};
  for (int r = 2; r < 24; ++r) image.cells[r - 1][0] = image.cells[r - 1][79] = {0xBA, 0x1E};
  image.cells[0][0] = {0xC9, 0x1E};
  image.cells[0][79] = {0xBB, 0x1E};
  image.cells[23][0] = {0xC8, 0x1E};
  image.cells[23][79] = {0xBC, 0x1E};
  for (int r = 5; r <= 21; ++r) {
    for (int c = 5; c <= 76; ++c) {
      uint8_t g = (r == 5 || r == 21) ? 0xC4 : (c == 5 || c == 76) ? 0xB3 : ' ';
      image.cells[r - 1][c - 1] = {g, 0x3F};
    }
  }
  for (int i = 0; i < 15; ++i) put(image, 6 + i, 8, "Area " + std::to_string(i + 1) + ": files of the board", i == 3 ? 0x4E : 0x3F);
  put(image, 25, 1, std::string(80, ' '), 0x1E);
  put(image, 25, 1, "Up/Down choose, Enter shows, F1 help, Esc ends", 0x1E);
  image.cursorShown = false;
  image.cursorRow = image.cursorColumn = 1;
  return image;
}

struct Figure {
  int64_t bytes;
  int64_t writes;
  double ms;
};

template <typename F>
Figure measure(F&& work) {
  bytesSent = writes = 0;
  auto start = std::chrono::steady_clock::now();
  work();
  auto end = std::chrono::steady_clock::now();
  return {bytesSent, writes, std::chrono::duration<double, std::milli>(end - start).count()};
}

// Baseline: every cell of every image sent, every image at once.
platform::TerminalOutput baselineOut;
platform::TerminalPicture baselinePicture;
void baselineSend(const ScreenImage& image) {
  platform::forgetPicture(baselinePicture);
  baselinePicture.row = baselinePicture.column = 1;
  platform::renderImage(baselinePicture, image, platform::styleFromEnvironment(), baselineOut);
  platform::outputSend(baselineOut);
}

void report(const char* what, const Figure& ours, const Figure& base) {
  std::printf("%-40s %9lld bytes %7lld writes %9.2f ms | baseline %10lld bytes %7lld writes %9.2f ms | bytes x%.4f\n",
              what, static_cast<long long>(ours.bytes), static_cast<long long>(ours.writes), ours.ms,
              static_cast<long long>(base.bytes), static_cast<long long>(base.writes), base.ms,
              base.bytes > 0 ? static_cast<double>(ours.bytes) / static_cast<double>(base.bytes) : 0.0);
}

}  // namespace

int main(int argc, char** argv) {
  long lines = argc > 1 ? std::atol(argv[1]) : 100000;
  baselineOut.sink = countingSink;
  static ScreenImage image;
  image = boxScreen();

  Figure openFigure = measure([] { display::openAs(display::Side::Terminal, countingSink); });
  Figure full = measure([] { display::update(image, true); });
  Figure fullBase = measure([] { baselineSend(image); });
  report("full redraw, box-drawing screen", full, fullBase);

  put(image, 12, 8, "Area 7: something else entirely!", 0x4E);
  Figure row = measure([] { display::update(image, true); });
  Figure rowBase = measure([] { baselineSend(image); });
  report("one changed row", row, rowBase);

  image.cells[15][40] = {'#', 0x3F};
  Figure cell = measure([] { display::update(image, true); });
  Figure cellBase = measure([] { baselineSend(image); });
  report("one changed cell", cell, cellBase);

  // `workUs`: time spent per line as if reading and checking it.
  auto scan = [lines](bool baseline, int workUs) {
    return [lines, baseline, workUs] {
      for (long line = 1; line <= lines; ++line) {
        if (workUs > 0) {
          auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(workUs);
          while (std::chrono::steady_clock::now() < until) {
          }
        }
        std::string text = "Line " + std::to_string(line);
        put(image, 14, 8, text, 0x3F);
        put(image, 15, 8, text, 0x3E);
        put(image, 25, 60, text, 0x1E);
        if (baseline) {
          baselineSend(image);
        } else {
          display::update(image, false);
        }
      }
      if (!baseline) display::update(image, true);
    };
  };
  for (int workUs : {0, 5}) {
    Figure scanOurs = measure(scan(false, workUs));
    Figure scanBase = measure(scan(true, workUs));
    std::string what = std::to_string(lines) + "-line scan, " + std::to_string(workUs) + " us work a line";
    report(what.c_str(), scanOurs, scanBase);
    if (scanOurs.ms >= 100) {
      std::printf("  %.1f writes a second (at most a few dozen wanted)\n",
                  1000.0 * static_cast<double>(scanOurs.writes) / scanOurs.ms);
    }
  }
  std::printf("start-up clear: %lld bytes; full redraw under 8 KB: %s\n", static_cast<long long>(openFigure.bytes),
              full.bytes < 8192 ? "yes" : "NO");
  display::close(image);
  return 0;
}
