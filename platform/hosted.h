// The hosted system's services that only the converter programs (LSTWRAP
// and lstwrap) use: files and folders named by paths, a private scratch
// folder, files a signal removes, and the standard streams. Only the sides
// of a hosted target (posix, memory, terminal) give them; the viewer and the
// runtime it is built from never reach them, so a side for a viewer-only
// machine has nothing here to give (tests/layers.cmake keeps it so).
#pragma once
#include <cstdint>

#include "platform/limits.h"
#include "platform/os_files.h"

namespace platform {
namespace osfiles {

// Paths, for the operator's command: taken exactly as given (any folder,
// blanks and all), relative to the current directory or absolute.
inline constexpr int kLongestPath = platform::kLongestPathBytes;  // bytes, without the NUL

// Opens the file at `path` itself (no search ignoring letter case);
// otherwise as open.
int openPath(const char* path, OpenKind kind, Handle* out);
// Removes the file at `path`; a missing file answers 53.
int removePath(const char* path);

// The entry of folder `folder` whose name equals `name` ignoring letter
// case (the exact name first, otherwise the first match in byte order),
// into `found` (room for kLongestPath + 1). False when there is none.
bool findInFolder(const char* folder, const char* name, char* found);
bool isFolder(const char* path);
// True when both paths name one existing file (links included).
bool sameFile(const char* a, const char* b);
// Creates a new folder only this user may enter, named `pattern` with its
// last six characters "XXXXXX" replaced (mkdtemp).
int makePrivateFolder(char* pattern);
int removeFolder(const char* path);
// The folder of the running program's own file into `out`.
int programFolder(char* out);

// What stands at `path`, links followed.
enum class PathKind { Missing, File, Folder, Device, Fifo, Other };
PathKind pathKind(const char* path);
// The path that the symbolic links starting at `path` lead to, into `out`
// (room for kLongestPath + 1): `path` itself when it is no link. A link's
// relative target counts from the link's folder. Answers 76 for a chain
// that loops, 64 when the path grows too long.
int followLinks(const char* path, char* out);
// 0 when this user may create and rename files in `folder`; otherwise the
// failure code (53 missing, 76 not a folder, 75 no write permission, 70 a
// read-only file system).
int canWriteIn(const char* folder);
// Gives the file at `path` the permission bits of the existing file
// `model` (never set-user or set-group) and its group where the system lets
// this user. Nothing when `model` is missing. Never fails.
void takeModeAndGroup(const char* model, const char* path);

// How this system spells paths: the byte between a folder and a name (a
// path that is just that byte is the root), and the path of the device that
// swallows whatever is written to it.
char folderSeparator();
const char* discardPath();

// Calls `each` with the name of every entry of `folder` but "." and "..";
// answers a failure code (0: every entry was seen).
using EntryVisitor = void (*)(const char* name, void* context);
int forEachEntry(const char* folder, EntryVisitor each, void* context);
// True when `path` is a folder itself (not a link to one) that belongs to
// the user the program runs as.
bool isOwnFolder(const char* path);

}  // namespace osfiles

namespace process {

// A file that a termination signal must remove (the converter's half-written
// output). At most a few are kept; pass the exact name or a path (an empty
// folder is removed too: register the files in it first). Unregister when
// the file has been renamed or removed.
void removeOnSignal(const char* name);
void keepOnSignal(const char* name);

// Something to run (async-signal-safe) when a signal ends or stops the
// program: the terminal side restores the terminal with it.
using SignalCleanup = void (*)();
void setSignalCleanup(SignalCleanup cleanup);

// Standard output and standard error as byte streams, for the operator's
// command: its lines there are all it shows. Writes all bytes, ignoring
// failures (nobody is left to tell).
enum class Stream { Output, Error };
void writeStream(Stream stream, const uint8_t* bytes, int64_t count);
bool streamIsTerminal(Stream stream);
// A line that replaces the stream's current line on a terminal (a progress
// line): back to the line's start, the bytes, then the rest of the old line
// erased. eraseStreamLine leaves the line empty, the cursor at its start.
void writeStreamInPlace(Stream stream, const uint8_t* bytes, int64_t count);
void eraseStreamLine(Stream stream);
// How a byte of code page 437 text (128 to 255: letters, box lines) is
// spelt on the standard streams: its UTF-8 form where the locale (LC_ALL,
// LC_CTYPE, LANG) asks for UTF-8, as the terminal side draws it, otherwise
// its ASCII stand-in. Into `out` (room for 3); answers the byte count.
int spellPcByte(uint8_t byte, uint8_t* out);
// A signal that ends the program writes "<program>: ended by signal N; the
// output was not written" on standard error, after its cleanup. Once the
// output is in place (noteOutputWritten) the line says "the output was
// written" instead: a signal at the last key wait takes nothing back.
void noteSignalEnds(const char* program);
void noteOutputWritten();
// Opens /dev/null in place of a closed standard input, output or error, so
// that no file the program opens takes that number (and its lines).
void ensureStandardStreams();

// Who made a scratch folder and whether it can still be about: the running
// program's process number, whether any process of a number runs now, and
// this boot of the machine as at most 32 hex digits ("" when the system
// does not say; a process of an earlier boot has surely ended).
inline constexpr int kBootIdDigits = 32;
int64_t processId();
bool processRuns(int64_t id);
void bootId(char (&out)[kBootIdDigits + 1]);

}  // namespace process
}  // namespace platform
