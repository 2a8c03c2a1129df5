#include "platform/terminal/output.h"

namespace platform {
namespace {

constexpr int64_t kRoomKept = 64;  // one escape sequence always fits

void makeRoom(TerminalOutput& out) {
  if (out.length > static_cast<int64_t>(sizeof out.bytes) - kRoomKept) outputSend(out);
}

}  // namespace

void outputByte(TerminalOutput& out, uint8_t byte) {
  makeRoom(out);
  out.bytes[out.length++] = byte;
}

void outputText(TerminalOutput& out, const char* text) {
  while (*text != 0) outputByte(out, static_cast<uint8_t>(*text++));
}

void outputNumber(TerminalOutput& out, int number) {
  makeRoom(out);
  char digits[8];
  int count = 0;
  do {
    digits[count++] = static_cast<char>('0' + number % 10);
    number /= 10;
  } while (number > 0 && count < 5);
  while (count > 0) out.bytes[out.length++] = static_cast<uint8_t>(digits[--count]);
}

void outputSend(TerminalOutput& out) {
  if (out.length > 0 && out.sink != nullptr) out.sink(out.bytes, out.length);
  out.length = 0;
}

}  // namespace platform
