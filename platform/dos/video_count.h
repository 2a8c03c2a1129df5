// What the DOS screen side has written, counted in a test build only
// (compiled with LST_DOS_COUNT_VIDEO; the shipped viewer files count
// nothing): the bytes copied into video memory and the video BIOS calls
// for the cursor, since the program started.
#pragma once
#include <cstdint>

extern "C" {
extern uint32_t lstDosVideoBytes;
extern uint32_t lstDosCursorCalls;
}
