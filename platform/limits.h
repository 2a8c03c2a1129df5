// The machine sizes of the target this build is for: how much the buffers,
// the file table and the text store may take. They come from the target's
// sides (the machine_sizes.h of the side folder on the target's include
// path), so a small machine shrinks them without touching anything above.
// What the programs do never depends on them: the longest line, for one, is
// a rule of the runtime (runtime/text.h), whatever a buffer holds.
#pragma once
#include <cstdint>

#include <machine_sizes.h>

namespace platform {

// What every target's sizes must give.
static_assert(kReadBufferBytes >= 512, "a sequential read needs a sector at least");
static_assert(kWriteBufferBytes >= 512, "a sequential write needs a sector at least");
static_assert(kKeptLineBytes >= 512 && kKeptLineBytes <= 32767,
              "a kept line holds the longest index line (512 bytes), and at most the longest text");
static_assert(FileOffset(-1) < 0 && sizeof(FileOffset) >= 4,
              "file offsets are signed and reach past the 55000 bytes before a list");
static_assert(kFileNumbers >= 3, "the programs use file numbers 1 to 3");
static_assert(kTextStoreBytes >= 4096, "the text store holds at least the area names");

}  // namespace platform
