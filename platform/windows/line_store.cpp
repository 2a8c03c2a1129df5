// The viewer's line buffer as a plain table: a Windows process has the
// memory, and zero-filled data costs the program file nothing.
#include "platform/line_store.h"

namespace platform {
namespace linestore {

namespace {
uint8_t gRows[kRows][kWidth];
}  // namespace

bool obtain() { return true; }

uint8_t* row(int index) { return gRows[index]; }

}  // namespace linestore
}  // namespace platform
