// LSTWRAP.EXE as the mid-run screen comparison runs it in DOSBox (a test
// build; the shipped LSTWRAP.EXE carries none of this). At every screen
// moment of the converter the screen as video memory shows it is appended
// to MOMENTS.DAT, one record a moment: the moment's kind
// (converter::ScreenMoment), the cursor's column and row (from 0), its
// shape (end line, start line), then the 4000 bytes at B800:0000.
#include <cstdint>

#include "converter/command_tail.h"
#include "converter/converter_main.h"
#include "converter/reason.h"
#include "converter/screen_moments.h"
#include "converter/state.h"
#include "platform/display.h"
#include "platform/dos/dos_calls.h"
#include "runtime/console.h"
#include "runtime/program.h"
#include "runtime/streams.h"

namespace {

constexpr uint16_t kVideoSegment = 0xB800;
constexpr uint16_t kScreenBytes = 4000;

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

// Names and header live on the stack, which lies in the first 64 KB, where
// DOS is given near addresses.
void atMoment(converter::ScreenMoment moment) {
  platform::display::update(rt::screen(), true);
  char name[] = "MOMENTS.DAT";
  Registers open{0x3D01, 0, 0, platform::dos::near(name), 0, 0};
  if (dosCall(open)) {
    open = Registers{0x3C00, 0, 0, platform::dos::near(name), 0, 0};
    if (dosCall(open)) return;
  }
  const uint16_t handle = open.ax;
  Registers end{0x4202, handle, 0, 0, 0, 0};
  dosCall(end);
  uint16_t ax = 0x0300, bx = 0, cx = 0, dx = 0;
  asm volatile("pushw %%bp; int $0x10; popw %%bp" : "+a"(ax), "+b"(bx), "+c"(cx), "+d"(dx) : : "si", "di");
  uint8_t header[5] = {static_cast<uint8_t>(moment), static_cast<uint8_t>(dx), static_cast<uint8_t>(dx >> 8),
                       static_cast<uint8_t>(cx), static_cast<uint8_t>(cx >> 8)};
  Registers write{0x4000, handle, sizeof header, platform::dos::near(header), 0, 0};
  dosCall(write);
  writeFromSegment(handle, kVideoSegment, kScreenBytes);
  Registers close{0x3E00, handle, 0, 0, 0, 0};
  dosCall(close);
}

}  // namespace

int main(int argc, char** argv) {
  converter::watchScreenMoments(atMoment);
  converter::setCommandTailFromArguments(argc, argv);
  rt::noteSignalEnds("LSTWRAP");
  const int status = rt::runProgram(converter::converterMain, converter::resetConverterState);
  if (converter::hasReason()) converter::writeReason(rt::lit("LSTWRAP"));
  return status;
}
