// The DOS viewer as the screen comparison runs it in DOSBox (a test build;
// the shipped viewer files carry none of this). At every key wait the screen
// as video memory shows it is appended to SCREENS.DAT, and, when the BIOS
// keyboard buffer is empty, the next key of KEYS.DAT is put into it
// (int 16h, 05h), where the viewer's own keyboard side reads it. When the
// keys have run out the program ends with status 3, so a run never hangs.
//
// A record of SCREENS.DAT: the wait's kind (viewer::KeyWait), the cursor's
// column and row (from 0), its shape (end line, start line), then the 4000
// bytes at B800:0000. SNAP.COM writes the same record with kind FFh.
//
// A record of VIDEO.DAT, one a key wait too: the bytes the screen side has
// written to video memory and its cursor calls to the video BIOS since the
// program started, each 32 bits, low byte first (platform/dos/video_count.h).
#include <cstdint>

#include "platform/display.h"
#include "platform/dos/dos_calls.h"
#include "platform/dos/video_count.h"
#include "runtime/console.h"
#include "runtime/program.h"
#include "viewer/keys.h"
#include "viewer/viewer.h"

namespace {

constexpr int kKeysRanOut = 3;
constexpr int kMostKeys = 256;
constexpr uint16_t kVideoSegment = 0xB800;
constexpr uint16_t kScreenBytes = 4000;
const char kScreensFile[] = "SCREENS.DAT";
const char kKeysFile[] = "KEYS.DAT";
const char kVideoFile[] = "VIDEO.DAT";

struct Hook {
  bool keysRead;
  int keyCount;
  int nextKey;
  uint16_t keys[kMostKeys];
};
Hook gHook;

using platform::dos::Registers;

bool dosCall(Registers& r) { return platform::dos::call(r); }

// int 21h 40h from segment:0 (DS is the program's everywhere else).
void writeFromSegment(uint16_t handle, uint16_t segment, uint16_t count) {
  uint16_t ax = 0x4000;
  asm volatile("pushw %%ds; mov %w1, %%ds; int $0x21; popw %%ds"
               : "+a"(ax)
               : "r"(segment), "b"(handle), "c"(count), "d"(0)
               : "memory", "cc");
}

void readKeys() {
  gHook.keysRead = true;
  Registers open{0x3D00, 0, 0, platform::dos::near(kKeysFile), 0, 0};
  if (dosCall(open)) return;
  const uint16_t handle = open.ax;
  Registers read{0x3F00, handle, sizeof gHook.keys, platform::dos::near(gHook.keys), 0, 0};
  if (!dosCall(read)) gHook.keyCount = read.ax / 2;
  Registers close{0x3E00, handle, 0, 0, 0, 0};
  dosCall(close);
}

// The file opened for writing at its end, created when missing; -1: none.
int openForAppending(const char* name) {
  Registers open{0x3D01, 0, 0, platform::dos::near(name), 0, 0};
  if (dosCall(open)) {
    open = Registers{0x3C00, 0, 0, platform::dos::near(name), 0, 0};
    if (dosCall(open)) return -1;
  }
  Registers end{0x4202, open.ax, 0, 0, 0, 0};
  dosCall(end);
  return open.ax;
}

void appendVideoCounts() {
  const int opened = openForAppending(kVideoFile);
  if (opened < 0) return;
  const uint16_t handle = static_cast<uint16_t>(opened);
  const uint32_t counts[2] = {lstDosVideoBytes, lstDosCursorCalls};
  Registers write{0x4000, handle, sizeof counts, platform::dos::near(counts), 0, 0};
  dosCall(write);
  Registers close{0x3E00, handle, 0, 0, 0, 0};
  dosCall(close);
}

void appendScreen(viewer::KeyWait wait) {
  const int opened = openForAppending(kScreensFile);
  if (opened < 0) return;
  const uint16_t handle = static_cast<uint16_t>(opened);

  uint16_t ax = 0x0300, bx = 0, cx = 0, dx = 0;
  asm volatile("pushw %%bp; int $0x10; popw %%bp" : "+a"(ax), "+b"(bx), "+c"(cx), "+d"(dx) : : "si", "di");
  uint8_t header[5] = {static_cast<uint8_t>(wait), static_cast<uint8_t>(dx), static_cast<uint8_t>(dx >> 8),
                       static_cast<uint8_t>(cx), static_cast<uint8_t>(cx >> 8)};
  Registers write{0x4000, handle, sizeof header, platform::dos::near(header), 0, 0};
  dosCall(write);
  writeFromSegment(handle, kVideoSegment, kScreenBytes);
  Registers close{0x3E00, handle, 0, 0, 0, 0};
  dosCall(close);
}

bool keyWaiting() {
  uint16_t ax = 0x1100;
  bool none;
  asm volatile("int $0x16" : "=@ccz"(none), "+a"(ax) : : "memory");
  return !none;
}

// Keys an earlier program left unread (a wait that took a held-back scan
// code reads none) must not reach this one.
void dropWaitingKeys() {
  while (keyWaiting()) {
    uint16_t ax = 0x1000;
    asm volatile("int $0x16" : "+a"(ax) : : "memory");
  }
}

void feedKey() {
  if (keyWaiting()) return;
  if (gHook.nextKey >= gHook.keyCount) rt::endProgram(kKeysRanOut);
  uint16_t ax = 0x0500, cx = gHook.keys[gHook.nextKey++];
  asm volatile("int $0x16" : "+a"(ax), "+c"(cx) : : "memory");
}

void atKeyWait(viewer::KeyWait wait) {
  // What the caller sees: the display brought up to date, as the key wait
  // itself would do, then read back from video memory.
  platform::display::update(rt::screen(), true);
  appendScreen(wait);
  appendVideoCounts();
  if (!gHook.keysRead) {
    dropWaitingKeys();
    readKeys();
  }
  feedKey();
}

void hookedViewer() {
  viewer::observeKeyWaits(atKeyWait);
  viewer::viewerMain();
}

}  // namespace

int main() {
  const int status = rt::runProgram(hookedViewer, viewer::resetViewerState);
  dropWaitingKeys();  // nothing of this session reaches the next program
  return status;
}
