#include "converter/command_tail.h"

#include "runtime/program.h"


namespace converter {

namespace {

struct TailStore {
  uint8_t bytes[rt::kLongestCommandTail];
  int32_t length;
};

TailStore tail;

void appendCut(const uint8_t* bytes, int64_t count) {
  for (int64_t i = 0; i < count && tail.length < rt::kLongestCommandTail; ++i) {
    tail.bytes[tail.length++] = bytes[i];
  }
}

}  // namespace

void setCommandTailFromArguments(int argc, const char* const* argv) {
  tail.length = 0;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) appendCut(reinterpret_cast<const uint8_t*>(" "), 1);
    // Scanned by hand: this runs before the program's runner, where no
    // failure may be raised, and an argument may be longer than any text.
    for (const char* c = argv[i]; *c != 0 && tail.length < rt::kLongestCommandTail; ++c) {
      tail.bytes[tail.length++] = static_cast<uint8_t>(*c);
    }
  }
}

void setCommandTail(rt::Text text) {
  tail.length = 0;
  appendCut(text.bytes, text.length);
}

rt::Text commandTail() { return rt::Text{tail.bytes, tail.length}; }

}  // namespace converter
