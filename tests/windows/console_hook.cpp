// The Windows viewer as the Wine screen comparison runs it (a test build;
// the shipped viewer files carry none of this). At every key wait the
// console's 80 x 25 cells at the window's top-left are appended to
// SCREENS.DAT, read back from the console itself, and, when the console's
// input is empty, the next key of KEYS.DAT is put into it as a key event,
// where the viewer's own keyboard side reads it. When the keys have run out
// the program ends with status 3, so a run never hangs. After the program
// the console as it was left is appended once more (cells outside a console
// smaller than 80 x 25 as blanks), and the status is 5 when the program did
// not give back the console's input mode, cursor, buffer size and window.
//
// A session may ask for a console of its own first: CONSOLE.DAT holds the
// buffer's columns and rows and the window's top row (16-bit words); the
// window keeps its width and height. The buffer size and the window as the
// program found them and as it left them go to SIZES.DAT (columns, rows,
// then the window's left, top, right, bottom, 16-bit words each).
//
// The records are the DOS hook's (tests/dos/screen_hook.cpp): the wait's
// kind (viewer::KeyWait, FFh after the program), the cursor's column and row
// (from 0), its shape as the BIOS's end and start lines (start line 20h: no
// cursor), then character and attribute of each cell, the character as its
// code page 437 byte. KEYS.DAT holds BIOS key words (scan code high, character
// low).
#include <cstdint>

#include "platform/display.h"
#include "platform/shared/cp437.h"
#include "platform/windows/console.h"
#include "platform/windows/win32.h"
#include "runtime/console.h"
#include "runtime/program.h"
#include "viewer/keys.h"
#include "viewer/viewer.h"

namespace {

using namespace platform::win32;

constexpr int kKeysRanOut = 3;
constexpr int kConsoleNotGivenBack = 5;
constexpr int kMostKeys = 256;
constexpr uint8_t kAfterTheProgram = 0xFF;
constexpr int kRows = platform::kScreenRows;
constexpr int kColumns = platform::kScreenColumns;
const char kScreensFile[] = "SCREENS.DAT";
const char kKeysFile[] = "KEYS.DAT";
const char kConsoleFile[] = "CONSOLE.DAT";
const char kSizesFile[] = "SIZES.DAT";

struct Hook {
  bool keysRead;
  int keyCount;
  int nextKey;
  uint16_t keys[kMostKeys];
  CharInfo cells[kRows][kColumns];
  uint8_t record[5 + 2 * kRows * kColumns];
};
Hook gHook;

void readKeys() {
  gHook.keysRead = true;
  const OsHandle file = CreateFileA(kKeysFile, kGenericRead, kShareRead, nullptr, kOpenExisting, 0, nullptr);
  if (file == kInvalidHandle) return;
  Dword got = 0;
  if (ReadFile(file, gHook.keys, sizeof gHook.keys, &got, nullptr)) gHook.keyCount = static_cast<int>(got / 2);
  CloseHandle(file);
}

// The code page 437 byte a console character shows; the blank for byte 0
// reads back as 32.
uint8_t byteShowing(WideChar character) {
  if (character == u' ') return ' ';
  for (int byte = 1; byte < 256; ++byte) {
    if (platform::cp437::kUnicode[byte] == character) return static_cast<uint8_t>(byte);
  }
  return '?';
}

void appendFile(const char* name, const void* bytes, Dword count) {
  const OsHandle file = CreateFileA(name, kGenericWrite, kShareRead, nullptr, kOpenAlways, kAttributeNormal, nullptr);
  if (file == kInvalidHandle) return;
  SetFilePointer(file, 0, nullptr, kFileEnd);
  Dword written = 0;
  WriteFile(file, bytes, count, &written, nullptr);
  CloseHandle(file);
}

void appendScreen(uint8_t kind) {
  const OsHandle out = platform::console::output();
  ScreenBufferInfo info;
  CursorInfo cursor{0, 1};
  if (!GetConsoleScreenBufferInfo(out, &info)) return;
  GetConsoleCursorInfo(out, &cursor);
  SmallRect region{info.window.left, info.window.top, static_cast<int16_t>(info.window.left + kColumns - 1),
                   static_cast<int16_t>(info.window.top + kRows - 1)};
  // Cells outside the console are not read: blanks stand there.
  for (auto& row : gHook.cells) {
    for (CharInfo& cell : row) cell = CharInfo{u' ', 0x07};
  }
  ReadConsoleOutputW(out, &gHook.cells[0][0], Coord{kColumns, kRows}, Coord{0, 0}, &region);

  uint8_t* at = gHook.record;
  *at++ = kind;
  *at++ = static_cast<uint8_t>(info.cursorPosition.x - info.window.left);
  *at++ = static_cast<uint8_t>(info.cursorPosition.y - info.window.top);
  *at++ = cursor.visible ? 7 : 0;
  *at++ = cursor.visible ? 6 : 0x20;
  for (const auto& row : gHook.cells) {
    for (const CharInfo& cell : row) {
      *at++ = byteShowing(cell.character);
      *at++ = static_cast<uint8_t>(cell.attributes);
    }
  }
  appendFile(kScreensFile, gHook.record, sizeof gHook.record);
}

void feedKey() {
  const OsHandle in = platform::console::input();
  Dword waiting = 0;
  if (GetNumberOfConsoleInputEvents(in, &waiting) && waiting > 0) return;
  if (gHook.nextKey >= gHook.keyCount) rt::endProgram(kKeysRanOut);
  const uint16_t bios = gHook.keys[gHook.nextKey++];
  const uint8_t character = static_cast<uint8_t>(bios);
  const uint8_t scanCode = static_cast<uint8_t>(bios >> 8);
  InputRecord record{};
  record.eventType = kKeyEvent;
  record.event.key.keyDown = 1;
  record.event.key.repeatCount = 1;
  record.event.key.virtualScanCode = scanCode;
  if (character != 0 && !(character == 0xE0 && scanCode != 0)) {
    record.event.key.character = character < 0x80 ? character : platform::cp437::kUnicode[character];
  }
  Dword written = 0;
  WriteConsoleInputW(in, &record, 1, &written);
}

void atKeyWait(viewer::KeyWait wait) {
  // What the caller sees: the display brought up to date, as the key wait
  // itself would do, then read back from the console.
  platform::display::update(rt::screen(), true);
  appendScreen(static_cast<uint8_t>(wait));
  if (!gHook.keysRead) {
    FlushConsoleInputBuffer(platform::console::input());
    readKeys();
  }
  feedKey();
}

// The console CONSOLE.DAT asks for, where there is one.
void setUpConsole() {
  const OsHandle file = CreateFileA(kConsoleFile, kGenericRead, kShareRead, nullptr, kOpenExisting, 0, nullptr);
  if (file == kInvalidHandle) return;
  int16_t asked[3] = {0, 0, 0};
  Dword got = 0;
  const bool read = ReadFile(file, asked, sizeof asked, &got, nullptr) && got == sizeof asked;
  CloseHandle(file);
  ScreenBufferInfo info;
  const OsHandle out = platform::console::output();
  if (!read || !GetConsoleScreenBufferInfo(out, &info)) return;
  SetConsoleScreenBufferSize(out, Coord{asked[0], asked[1]});
  const SmallRect window{0, asked[2], static_cast<int16_t>(info.window.right - info.window.left),
                         static_cast<int16_t>(asked[2] + info.window.bottom - info.window.top)};
  SetConsoleWindowInfo(out, 1, &window);
}

// The buffer size and the window, appended to SIZES.DAT.
ScreenBufferInfo recordSizes() {
  ScreenBufferInfo info{};
  GetConsoleScreenBufferInfo(platform::console::output(), &info);
  const int16_t sizes[6] = {info.size.x,       info.size.y,        info.window.left,
                            info.window.top,   info.window.right,  info.window.bottom};
  appendFile(kSizesFile, sizes, sizeof sizes);
  return info;
}

void hookedViewer() {
  viewer::observeKeyWaits(atKeyWait);
  viewer::viewerMain();
}

}  // namespace

int main() {
  // The console as the program found it, to be given back at its end.
  Dword modeBefore = 0, modeAfter = 0;
  CursorInfo cursorBefore{0, 0}, cursorAfter{0, 0};
  GetConsoleMode(platform::console::input(), &modeBefore);
  GetConsoleCursorInfo(platform::console::output(), &cursorBefore);
  setUpConsole();
  const ScreenBufferInfo before = recordSizes();
  const int status = rt::runProgram(hookedViewer, viewer::resetViewerState);
  appendScreen(kAfterTheProgram);
  GetConsoleMode(platform::console::input(), &modeAfter);
  GetConsoleCursorInfo(platform::console::output(), &cursorAfter);
  const ScreenBufferInfo after = recordSizes();
  if (modeAfter != modeBefore || cursorAfter.visible != cursorBefore.visible || cursorAfter.size != cursorBefore.size ||
      after.size.x != before.size.x || after.size.y != before.size.y || after.window.left != before.window.left ||
      after.window.top != before.window.top || after.window.right != before.window.right ||
      after.window.bottom != before.window.bottom) {
    return kConsoleNotGivenBack;
  }
  return status;
}
