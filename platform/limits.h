// The machine sizes of the target this build is for: how much the buffers,
// the file table and the text store may take. They come from the target's
// sides (the machine_sizes.h of the side folder on the target's include
// path), so a small machine shrinks them without touching anything above.
// What the programs do never depends on them: the longest line, for one, is
// a rule of the runtime (runtime/text.h), whatever a buffer holds.
#pragma once
#include <cstdint>

namespace platform {

// Sizes a side may leave out: these stand in for the ones its
// machine_sizes.h does not declare (a name the side declares in platform
// itself is found before these by a qualified name, platform::kName, which
// is how they are named everywhere).
namespace size_defaults {

// Bytes of the command tail kept: every tail the text rule allows.
inline constexpr int32_t kCommandTailBytes = 32767;
// Files that may read lines at once, each with a kept line of its own.
inline constexpr int kLineReadingFiles = 64;
// The longest path a hosted program names, without the NUL.
inline constexpr int32_t kLongestPathBytes = 4095;
// The longest line written to a standard stream, and the longest text
// formatted through a pattern before it is written: the text rule's.
inline constexpr int32_t kStreamLineBytes = 32767;
inline constexpr int32_t kFormattedTextBytes = 32767;

}  // namespace size_defaults
using namespace size_defaults;

}  // namespace platform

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
static_assert(platform::kCommandTailBytes >= 127 && platform::kCommandTailBytes <= 32767, "a command tail holds what DOS passes");
static_assert(platform::kLineReadingFiles >= 1, "a program reads lines from one file at least");
static_assert(platform::kLongestPathBytes >= 127, "a path holds at least what DOS names");
static_assert(platform::kStreamLineBytes >= 512 && platform::kStreamLineBytes <= 32767, "a stream line holds a reason line");
static_assert(platform::kFormattedTextBytes >= 512 && platform::kFormattedTextBytes <= 32767, "a formatted text holds a screen's worth");

}  // namespace platform
