// main's arguments on DOS: the command tail that DOS keeps in the program
// segment prefix (its length at offset 80h, its bytes from 81h, ended by
// CR), handed over whole as the one argument after the program's name, so
// the converter sees the blanks and letters as they were typed.
#include "platform/dos/dos_calls.h"

namespace {

constexpr uint16_t kTailLength = 0x80;
constexpr uint16_t kTailBytes = 0x81;
constexpr int kLongestTail = 127;

struct Arguments {
  char tail[kLongestTail + 1];
  char* values[3];
};
Arguments gArguments;

char gProgramName[] = "LSTWRAP";

}  // namespace

// Called by start.S before main (argc is 2); answers argv.
extern "C" char** lstDosArguments() {
  uint8_t length = 0;
  platform::dos::copyFromFar(&length, lstDosPsp, kTailLength, 1);
  if (length > kLongestTail) length = kLongestTail;
  platform::dos::copyFromFar(gArguments.tail, lstDosPsp, kTailBytes, length);
  int n = 0;
  while (n < length && gArguments.tail[n] != '\r') ++n;
  gArguments.tail[n] = '\0';
  gArguments.values[0] = gProgramName;
  gArguments.values[1] = gArguments.tail;
  gArguments.values[2] = nullptr;
  return gArguments.values;
}
