#include "platform/line_store.h"

namespace platform {
namespace linestore {

namespace {
uint8_t gRows[kRows][kWidth];  // zero-filled data, no bytes in the program file
}  // namespace

uint8_t* row(int index) { return gRows[index]; }

}  // namespace linestore
}  // namespace platform
