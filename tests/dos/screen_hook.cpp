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
#include "tests/dos/screen_record.h"
#include "viewer/keys.h"
#include "viewer/viewer.h"

namespace {

constexpr int kKeysRanOut = 3;
constexpr int kMostKeys = 256;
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

using dostest_hook::dosCall;
using dostest_hook::Registers;

void readKeys() {
  gHook.keysRead = true;
  Registers open{0x3D00, 0, 0, platform::dos::near(kKeysFile), 0, 0};
  if (dosCall(open)) return;
  const uint16_t handle = open.ax;
  Registers read{0x3F00, handle, sizeof gHook.keys, platform::dos::near(gHook.keys), 0, 0};
  if (!dosCall(read)) gHook.keyCount = read.ax / 2;
  dostest_hook::closeHandle(handle);
}

void appendVideoCounts() {
  const int opened = dostest_hook::openForAppending(kVideoFile);
  if (opened < 0) return;
  const uint16_t handle = static_cast<uint16_t>(opened);
  const uint32_t counts[2] = {lstDosVideoBytes, lstDosCursorCalls};
  Registers write{0x4000, handle, sizeof counts, platform::dos::near(counts), 0, 0};
  dosCall(write);
  dostest_hook::closeHandle(handle);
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
  dostest_hook::appendScreenRecord(kScreensFile, static_cast<uint8_t>(wait));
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
