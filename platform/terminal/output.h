// The bytes of one flush to the terminal, gathered so that they go out in
// a single write.
#pragma once
#include <cstdint>

#include "platform/display.h"
#include "platform/test_seams.h"

namespace platform {

struct TerminalOutput {
  // A full redraw with a colour change at every cell stays well below this;
  // only a buffer filled beyond that goes out in more than one piece.
  uint8_t bytes[128 * 1024];
  int64_t length;
  OutputSink sink;
};

void outputByte(TerminalOutput& out, uint8_t byte);
void outputText(TerminalOutput& out, const char* text);
void outputNumber(TerminalOutput& out, int number);  // 0 .. 99999
// Sends what has been gathered, if anything, and starts anew.
void outputSend(TerminalOutput& out);

}  // namespace platform
