/*
 * Forwards folder, path and process questions to the platform layer, so callers in the runtime
 * need only its header and not the platform's; no state is kept and results pass through
 * unchanged, apart from the path kind, which is cast to the runtime's own enum.
 */
#include "runtime/folders.h"

#include "platform/hosted.h"

namespace rt {

namespace osfiles = platform::osfiles;

bool isFolder(const char* path) { return osfiles::isFolder(path); }
bool findInFolder(const char* folder, const char* name, PathBuffer& found) {
  return osfiles::findInFolder(folder, name, found);
}
bool sameFile(const char* a, const char* b) { return osfiles::sameFile(a, b); }
int programFolder(PathBuffer& out) { return osfiles::programFolder(out); }
int makePrivateFolder(PathBuffer& pattern) { return osfiles::makePrivateFolder(pattern); }
int removeFolder(const char* path) { return osfiles::removeFolder(path); }
char folderSeparator() { return osfiles::folderSeparator(); }
const char* discardPath() { return osfiles::discardPath(); }
int forEachEntry(const char* folder, EntryVisitor each, void* context) {
  return osfiles::forEachEntry(folder, each, context);
}
bool isOwnFolder(const char* path) { return osfiles::isOwnFolder(path); }

int64_t processId() { return platform::process::processId(); }
bool processRuns(int64_t id) { return platform::process::processRuns(id); }
void bootId(char (&out)[kBootIdDigits + 1]) {
  // The header states its own digit count, so callers' buffers are 33 bytes (32 digits and the
  // NUL); a platform count that differs stops the build here.
  static_assert(kBootIdDigits == platform::process::kBootIdDigits);
  platform::process::bootId(out);
}
// The cast goes by number, so both enums must list their kinds in the same order: 2 is Folder
// here. A kind inserted in only one of them still compiles but shifts the answers.
PathKind pathKind(const char* path) { return static_cast<PathKind>(osfiles::pathKind(path)); }
int followLinks(const char* path, PathBuffer& out) { return osfiles::followLinks(path, out); }
int canWriteIn(const char* folder) { return osfiles::canWriteIn(folder); }
void takeModeAndGroup(const char* model, const char* path) { osfiles::takeModeAndGroup(model, path); }

}  // namespace rt
