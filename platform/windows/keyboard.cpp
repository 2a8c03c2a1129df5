// Keys from the console's key events. The virtual scan code of a key is the
// PC's own, so an extended key (function keys, the cursor block) gives 256 x
// its scan code as the BIOS would; an ordinary key its character, read as
// Unicode and turned back into its code page 437 byte. Processed input is
// off, so Ctrl-C arrives as the key 3; Ctrl-Break reaches the control
// handler only, which leaves it as the key 0, as the BIOS gives it (and
// Ctrl-C as 3, should processed input be on after all).
#include "platform/keyboard.h"
#include "platform/shared/cp437.h"
#include "platform/test_seams.h"
#include "platform/windows/console.h"

namespace platform {
namespace keyboard {

namespace {

using namespace win32;

constexpr Dword kPollMilliseconds = 50;  // how often a wait looks for a Ctrl-Break

// Virtual key codes of keys that give no key of their own.
constexpr Word kVirtualShift = 0x10, kVirtualControl = 0x11, kVirtualAlt = 0x12, kVirtualPause = 0x13,
               kVirtualCapsLock = 0x14, kVirtualLeftWindows = 0x5B, kVirtualApps = 0x5D,
               kVirtualNumLock = 0x90, kVirtualScrollLock = 0x91;
// Keys that a console gives without a character on some systems.
constexpr Word kVirtualBackspace = 0x08, kVirtualTab = 0x09, kVirtualEnter = 0x0D, kVirtualEsc = 0x1B;
constexpr Word kScanF11 = 0x57, kScanF12 = 0x58;

struct Keyboard {
  volatile long controlKey;  // from the control handler's thread; -1: none
  int repeatsLeft;             // further presses of the last key held down
  int repeatedKey;
};
Keyboard gKeyboard;

Bool __attribute__((stdcall)) onControl(Dword event) {
  if (event == kCtrlBreakEvent || event == kCtrlCEvent) {
    gKeyboard.controlKey = event == kCtrlBreakEvent ? 0 : 3;
    return 1;
  }
  console::restore();  // the console window closes or the system shuts down
  return 0;
}

bool givesNoKey(Word virtualKey) {
  return virtualKey == kVirtualShift || virtualKey == kVirtualControl || virtualKey == kVirtualAlt ||
         virtualKey == kVirtualPause || virtualKey == kVirtualCapsLock || virtualKey == kVirtualNumLock ||
         virtualKey == kVirtualScrollLock || (virtualKey >= kVirtualLeftWindows && virtualKey <= kVirtualApps);
}

// The key code of a key press, or kNoKey for one that gives none.
int codeOf(const KeyEventRecord& key) {
  if (givesNoKey(key.virtualKeyCode)) return kNoKey;
  const uint8_t scanCode = static_cast<uint8_t>(key.virtualScanCode);
  const bool alt = (key.controlKeyState & (kLeftAltPressed | kRightAltPressed)) != 0;
  const bool control = (key.controlKeyState & (kLeftCtrlPressed | kRightCtrlPressed)) != 0;
  // Alt with a key gives its scan code alone, as the BIOS does (AltGr, which
  // the console reports as Ctrl and Alt, types characters).
  if (alt && !control && scanCode != 0) return scanCode * 256;
  if (key.character != 0) {
    if (key.character < 0x80) return key.character;
    const int byte = cp437::upperByteFor(key.character);
    return byte < 0 ? kNoKey : byte;
  }
  switch (key.virtualKeyCode) {
    case kVirtualBackspace: return keys::kBackspace;
    case kVirtualTab: return keys::kTab;
    case kVirtualEnter: return keys::kEnter;
    case kVirtualEsc: return keys::kEsc;
    default: break;
  }
  if (scanCode == kScanF11) return keys::kF11;
  if (scanCode == kScanF12) return keys::kF12;
  return scanCode == 0 ? kNoKey : scanCode * 256;
}

// The next key from the console's queue without waiting, or kNoKey.
int nextEvent() {
  if (gKeyboard.repeatsLeft > 0) {
    --gKeyboard.repeatsLeft;
    return gKeyboard.repeatedKey;
  }
  if (gKeyboard.controlKey >= 0) {
    const int code = static_cast<int>(gKeyboard.controlKey);
    gKeyboard.controlKey = -1;
    return code;
  }
  const OsHandle in = console::input();
  for (;;) {
    Dword waiting = 0;
    if (!GetNumberOfConsoleInputEvents(in, &waiting) || waiting == 0) return kNoKey;
    InputRecord record;
    Dword got = 0;
    if (!ReadConsoleInputW(in, &record, 1, &got) || got == 0) return kNoKey;
    if (record.eventType != kKeyEvent || !record.event.key.keyDown) continue;
    const int code = codeOf(record.event.key);
    if (code == kNoKey) continue;
    if (record.event.key.repeatCount > 1) {
      gKeyboard.repeatsLeft = record.event.key.repeatCount - 1;
      gKeyboard.repeatedKey = code;
    }
    return code;
  }
}

bool haveConsole() {
  Dword mode = 0;
  return GetConsoleMode(console::input(), &mode) != 0;
}

}  // namespace

void open() {
  gKeyboard.repeatsLeft = 0;
  gKeyboard.controlKey = -1;
  console::takeInput();
  SetConsoleCtrlHandler(onControl, 1);
}

// The console keeps giving the keys; a script is ignored, as on DOS.
void openScript(const uint8_t*, int64_t) { open(); }

int poll() {
  console::drawHeldBack();
  return nextEvent();
}

int wait() {
  console::drawHeldBack();
  // Without a console no key ever comes: the input counts as closed, so no
  // wait hangs.
  if (!haveConsole()) return kInputClosed;
  for (;;) {
    const int code = nextEvent();
    if (code != kNoKey) return code;
    WaitForSingleObject(console::input(), kPollMilliseconds);
  }
}

bool inputClosed() { return !haveConsole(); }

void close() {
  SetConsoleCtrlHandler(onControl, 0);
  console::restore();
}

}  // namespace keyboard
}  // namespace platform
