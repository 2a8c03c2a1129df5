// What the start of a file given to `lstwrap view` says about it: whether a
// viewer program begins it (for DOS, for DOS and Windows, or for Linux),
// and which edition's texts that program holds. Only the file's bytes
// count, never its name or mode.
#pragma once
#include <cstdint>

#include "viewer/edition_entry.h"

namespace lstwrap {

enum class ViewedProgram { None, Dos, DosAndWindows, Linux };

// The program that the first `count` bytes begin: an MZ header (and the
// PE part its offset 0x3C leads to), or an ELF header.
ViewedProgram viewedProgramOf(const uint8_t* bytes, int64_t count);

// How a message names it ("a DOS program").
const char* viewedProgramWords(ViewedProgram program);

// The one edition among `editions` whose marks all stand in the viewer's
// bytes, or nullptr when none does or more than one does. A DOS program
// is looked at as it runs too: the DOS viewers are packed, so their texts
// stand in the file only once the image is unpacked.
const viewer_editions::Edition* editionIn(const uint8_t* bytes, int64_t count, ViewedProgram program,
                                         const viewer_editions::Edition* const* editions, int editionCount);

// The LZSS image of a packed DOS viewer (a flag byte for each group of up
// to eight items, lowest bit first: 1, a literal byte; 0, a word
// (distance - 1) << 4 | (length - 3)), unpacked from `packed` into `out`
// until the input ends, `room` bytes are written, or a match reaches before
// the image's start. Answers the bytes written.
int64_t unpackDosImage(const uint8_t* packed, int64_t count, uint8_t* out, int64_t room);

}  // namespace lstwrap
