// Files by number (1 .. platform::kFileNumbers), in three modes.
//
// Names are taken in upper case in the 8.3 form; trailing blanks are not
// part of the name. Every failure is raised as its code (failure.h).
#pragma once
#include <cstdint>

#include "platform/limits.h"
#include "runtime/text.h"

namespace rt {

// Positions, lengths and byte counts of files: as wide as the machine's
// files need (64 bits on Linux, 32 on DOS), no wider.
using FileOffset = platform::FileOffset;

enum class FileMode {
  SequentialRead,   // missing file: 53; readLine, atEnd
  SequentialWrite,  // created, or emptied when present; writeLine/writeBytes
  ByteAccess,       // created when missing, never emptied; readBlock, atEnd
};

// The 8.3 upper-case form of `name` into `out` (NUL-terminated, at most 12
// characters + NUL). A code below 32 or one of "+,:;<=>[]| is failure 64;
// an empty name is failure 64 too.
void normalizeFileName(Text name, char out[13]);

void openFile(int number, Text name, FileMode mode);
// Byte access to a file that must exist: missing is failure 53 and nothing
// is created (the converter's viewer file).
void openExistingForBytes(int number, Text name);
// Sequential writing of a file created executable (mode 0777 less umask).
void openExecutableForWriting(int number, Text name);

// The program's own file (the one it was loaded from), for sequential
// reading. Answers false, with nothing opened and nothing raised, when the
// program has no file that can be opened; a used file number still fails.
bool openProgramFile(int number);
// nullptr: from now on the program has no file of its own (a host build of
// the viewer, which carries no data); otherwise the file at `path` is taken.
void setProgramFile(const char* path);

void closeFile(int number);
// Writes pending data and closes every open file. Never raises.
void closeAllFiles();

// The next text line (see the line rules in line_reader.cpp). The view
// stays valid until the next read on this file number. A line longer than
// 32767 bytes is failure 5; one that the machine cannot keep whole (longer
// than its kept-line room, which on a small machine is less than 32767) is
// failure 14.
Text readLine(int number);

// The same line rules for a caller that needs only the line's first `keep`
// bytes (at most 128): the view holds those (fewer for a shorter line), and
// the rest of the line is read without being kept, only counted, so a line
// longer than 32767 bytes is failure 5 here too, whatever the machine keeps.
Text readLineStart(int number, int32_t keep);
inline constexpr int32_t kLongestLineStart = 128;

// The same line rules for a caller with a longest line of its own, at most
// kLineKeptEverywhere, which every machine keeps whole: the view holds the
// line and `fits` is true when it has at most `longest` bytes; a longer
// line is read past to its end, its first `longest` bytes in the view and
// `fits` false. So the caller's rule, not the machine, decides what a long
// line does.
inline constexpr int32_t kLineKeptEverywhere = 512;
Text readLineWithin(int number, int32_t longest, bool& fits);

// Lines that a caller copies unchanged, many at a time (the converter's
// scan copies most of a list so): from the read position on, the lines that
// readLine would give one by one, as one view of the lines with their line
// ends, for as long as each line ends in CR LF and holds no CR or LF of its
// own, no byte above 127, no byte 0 and no byte 26, is no longer than
// readLine keeps, and does not start with `stop`. `lines` says how many;
// none (an empty view, nothing read) when the next line is not such a line,
// and never more than the read buffer holds. The view stays valid until the
// next read on this file number.
Text readPlainLines(int number, uint8_t stop, int32_t& lines);

// How readLine ends lines of a file open for sequential reading. CrOnly is
// the rule of every file (an LF that does not follow the ending CR stays in
// the line); CrOrLf, for text that may come from any system, ends a line at
// the first CR or LF, an LF right after the ending CR belonging to it.
// Opening a file sets CrOnly.
enum class LineEnds { CrOnly, CrOrLf };
void setLineEnds(int number, LineEnds ends);
bool atEnd(int number);

// Byte access: up to `count` bytes into `into`; answers how many were read
// (0 at the end, no failure).
int32_t readBlock(int number, uint8_t* into, int32_t count);

// Writing: the text's bytes exactly, then CR LF when `lineEnd`.
void writeText(int number, Text t, bool lineEnd);
void writeBytes(int number, const uint8_t* bytes, FileOffset count);

// Copies up to `count` bytes of file `fromNumber` (byte access, from its
// current position) to the end of what was written to `toNumber`
// (sequential writing), without passing them through the program; answers
// the bytes copied, fewer only when the source ended (atEnd is then true,
// as after a short readBlock). Failures as for writeBytes (full disk: 61).
FileOffset copyBytes(int fromNumber, int toNumber, FileOffset count);

// The next byte read or written is byte `position` counted from 1;
// below 1 is failure 63.
void seekByte(int number, FileOffset position);

// Sequential reading: bytes consumed / 128 rounded up, at least 1;
// sequential writing: bytes written / 128 rounded down;
// byte access: the bytes before the current position.
FileOffset readPosition(int number);
// Sequential reading: the offset of the next byte a read would take (a
// byte 26 that ended the file stands there).
FileOffset readOffset(int number);
FileOffset fileLength(int number);

// Deletes every file matching `pattern` (`*` and `?`), ignoring letter case.
// None found: 53; a match that is open: 55; access denied: 75.
void deleteFiles(Text pattern);

// Deletes every file matching `pattern` (an upper-case name, `*` and `?`
// allowed) and never raises: for failure handlers and ends, where nothing
// is left to handle a failure. Answers how many files went.
int discardFiles(const char* pattern);

// A file that a termination signal (Ctrl-C and the like) must remove: the
// half-written output. Pass the exact upper-case name; keep it once the
// file has been renamed or removed.
void removeFileOnSignal(const char* name);
void keepFileOnSignal(const char* name);

// Renames a closed file, replacing `to` (exact upper-case names).
void renameFile(Text from, Text to);

// Opening, deleting and renaming for a path taken exactly as given (the
// operator's command; file_paths.cpp): any folder, blanks and all, no 8.3
// form and no search ignoring letter case. A path longer than
// kLongestPath bytes is failure 64.
inline constexpr int32_t kLongestPath = platform::kLongestPathBytes;
void openPath(int number, Text path, FileMode mode);
void openExistingPathForBytes(int number, Text path);
void openExecutablePathForWriting(int number, Text path);
// Deletes the one file at `path` (missing: 53).
void deletePath(Text path);
// Renames the closed file `from` to `to`, replacing it (both paths).
void renamePath(Text from, Text to);
// Deletes the file at `path` and never raises; answers whether it went.
bool discardPath(const char* path);

// Program start: forget every file (without closing: runProgram closes).
void resetFiles();

}  // namespace rt
