#include "platform/windows/console.h"

namespace platform {
namespace console {

namespace {

using namespace win32;

constexpr int16_t kColumns = 80;
constexpr int16_t kRows = 25;

struct Console {
  bool opened;
  OsHandle output, input;
  bool inputTaken, screenTaken, sizeChanged;
  Dword inputMode;
  CursorInfo cursor;
  ScreenBufferInfo screen;
};
Console gConsole;

void openHandles() {
  if (gConsole.opened) return;
  gConsole.opened = true;
  gConsole.output = CreateFileW(u"CONOUT$", kGenericRead | kGenericWrite, kShareRead | kShareWrite, nullptr,
                                kOpenExisting, 0, nullptr);
  gConsole.input = CreateFileW(u"CONIN$", kGenericRead | kGenericWrite, kShareRead | kShareWrite, nullptr,
                               kOpenExisting, 0, nullptr);
}

}  // namespace

OsHandle output() {
  openHandles();
  return gConsole.output;
}

OsHandle input() {
  openHandles();
  return gConsole.input;
}

void takeInput() {
  if (gConsole.inputTaken) return;
  Dword mode = 0;
  if (!GetConsoleMode(input(), &mode)) return;
  gConsole.inputMode = mode;
  gConsole.inputTaken = true;
  SetConsoleMode(gConsole.input, kEnableExtendedFlags);
}

void takeScreen() {
  if (gConsole.screenTaken) return;
  ScreenBufferInfo info;
  if (!GetConsoleScreenBufferInfo(output(), &info)) return;
  gConsole.screen = info;
  GetConsoleCursorInfo(gConsole.output, &gConsole.cursor);
  gConsole.screenTaken = true;
  const int16_t width = static_cast<int16_t>(info.window.right - info.window.left + 1);
  const int16_t height = static_cast<int16_t>(info.window.bottom - info.window.top + 1);
  if (width >= kColumns && height >= kRows) return;
  // The buffer first, grown to 80 x 25 where it is smaller (a window never
  // reaches past it), then the window grown from where it stands, moved up
  // or left only as far as the buffer's end asks: the caller's lines above
  // it stay where they were.
  gConsole.sizeChanged = true;
  const int16_t columns = width < kColumns ? kColumns : width;
  const int16_t rows = height < kRows ? kRows : height;
  const Coord size{info.size.x < columns ? columns : info.size.x, info.size.y < rows ? rows : info.size.y};
  SetConsoleScreenBufferSize(gConsole.output, size);
  const int16_t left = info.window.left < size.x - columns ? info.window.left : static_cast<int16_t>(size.x - columns);
  const int16_t top = info.window.top < size.y - rows ? info.window.top : static_cast<int16_t>(size.y - rows);
  const SmallRect window{left, top, static_cast<int16_t>(left + columns - 1), static_cast<int16_t>(top + rows - 1)};
  SetConsoleWindowInfo(gConsole.output, 1, &window);
}

void restore() {
  if (gConsole.inputTaken) {
    gConsole.inputTaken = false;
    SetConsoleMode(gConsole.input, gConsole.inputMode);
  }
  if (gConsole.screenTaken) {
    gConsole.screenTaken = false;
    SetConsoleCursorInfo(gConsole.output, &gConsole.cursor);
    SetConsoleTextAttribute(gConsole.output, gConsole.screen.attributes);
    if (gConsole.sizeChanged) {
      // The window first, where it was, so that it fits the buffer it is
      // given back.
      gConsole.sizeChanged = false;
      SetConsoleWindowInfo(gConsole.output, 1, &gConsole.screen.window);
      SetConsoleScreenBufferSize(gConsole.output, gConsole.screen.size);
    }
  }
}

}  // namespace console
}  // namespace platform
