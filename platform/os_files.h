// The one door to the operating system's files, which every side gives
// whole. Everything here works on names without a directory, in the current
// directory (paths and folders, which only the converter programs use, are
// in platform/hosted.h). Calls answer with a
// failure code of the runtime's numbering (0 = success) instead of raising,
// so the runtime decides what a failure means.
#pragma once
#include <cstdint>

#include "platform/limits.h"

namespace platform {
namespace osfiles {

using Handle = int;  // -1 = none

enum class OpenKind {
  ReadExisting,    // must exist (53 when missing)
  WriteTruncate,   // created when missing, emptied when present
  ReadWriteKeep,   // created when missing, never emptied
  WriteExecutable, // like WriteTruncate, mode 0777 less the umask
};

// `name` is an upper-case 8.3 name (NUL-terminated). Opening an existing
// file finds the directory entry whose name matches ignoring letter case:
// the exact name first, otherwise the first match in byte order. Files that
// are created get the exact name.
int open(const char* name, OpenKind kind, Handle* out);
int close(Handle h);

// Offsets, lengths and counts are the machine's FileOffset (limits.h).
// Reads up to `count` bytes; *got is 0 at the end of the file.
int read(Handle h, uint8_t* into, FileOffset count, FileOffset* got);
// Writes all `count` bytes or answers 61 (disk full, also a file size limit).
int write(Handle h, const uint8_t* bytes, FileOffset count);
int seek(Handle h, FileOffset offset);
// Copies up to `count` bytes from `from` (at its offset) to `to` (at its
// offset), moving both offsets, inside the kernel where it can and through
// a buffer where it cannot. *copied is the bytes copied: fewer than `count`
// only when `from` ended. A write that cannot go on answers 61 (disk full,
// also a file size limit), with *copied what did go out.
int copy(Handle from, Handle to, FileOffset count, FileOffset* copied);
int length(Handle h, FileOffset* out);

// Deletes every file of the current directory whose name matches `pattern`
// ignoring letter case (`*` and `?` are wildcards, nothing else is).
// *deleted counts the files removed; none matching answers 53.
int removeMatching(const char* pattern, int* deleted);

// Replaces `to` by `from` in one step (both names exact, upper case).
int rename(const char* from, const char* to);

// The match removeMatching uses: `*` any run of characters (dots too),
// `?` exactly one character, letters equal ignoring case.
bool matchesIgnoringCase(const char* pattern, const char* name);

// True when `name` (matched ignoring case, as open does) exists.
bool exists(const char* name);

}  // namespace osfiles
}  // namespace platform
