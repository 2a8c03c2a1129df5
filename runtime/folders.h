// Folders, for the operator's command: where its program lives, folders
// that exist, a private folder for scratch files, and finding a name in a
// folder ignoring letter case. Paths are NUL-terminated, at most
// kLongestPath bytes (files.h). Nothing here raises; calls answer a
// failure code (0: done) or a truth.
#pragma once
#include "runtime/files.h"

namespace rt {

using PathBuffer = char[kLongestPath + 1];

bool isFolder(const char* path);
bool sameFile(const char* a, const char* b);
// The entry of `folder` named `name` ignoring letter case (the exact name
// first), into `found`.
bool findInFolder(const char* folder, const char* name, PathBuffer& found);
// The folder of the running program's own file.
int programFolder(PathBuffer& out);
// A new folder that only this user may enter: `pattern` ends in "XXXXXX",
// which is replaced.
int makePrivateFolder(PathBuffer& pattern);
int removeFolder(const char* path);

// The byte between a folder and a name in a path, and the path that
// swallows whatever is written to it: how the system spells them.
char folderSeparator();
const char* discardPath();

// Every entry of `folder` but "." and "..", by name; a failure code.
using EntryVisitor = void (*)(const char* name, void* context);
int forEachEntry(const char* folder, EntryVisitor each, void* context);
// A folder itself (not a link), of the user the program runs as.
bool isOwnFolder(const char* path);

// Whose a scratch folder is: this process's number, whether a process of a
// number runs, and this boot of the machine as hex digits ("" unknown).
inline constexpr int kBootIdDigits = 32;
int64_t processId();
bool processRuns(int64_t id);
void bootId(char (&out)[kBootIdDigits + 1]);

// What stands at a path, links followed (in the order of the face's kinds).
enum class PathKind { Missing, File, Folder, Device, Fifo, Other };
PathKind pathKind(const char* path);
int followLinks(const char* path, PathBuffer& out);
int canWriteIn(const char* folder);
void takeModeAndGroup(const char* model, const char* path);

}  // namespace rt
