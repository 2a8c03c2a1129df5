// Files by path on DOS. LSTWRAP.EXE works on 8.3 names in the current
// directory and never on paths or folders (those are lstwrap's, which is no
// DOS program); the calls are still answered: a path is what DOS's own
// handle calls take, and the folder services say there is no such folder.
#include "platform/dos/dos_calls.h"
#include "platform/failure_codes.h"
#include "platform/hosted.h"

namespace platform {
namespace osfiles {

namespace {

constexpr int kNotFound = failures::kFileNotFound;
constexpr int kPathNotFound = failures::kPathNotFound;

}  // namespace

int openPath(const char* path, OpenKind kind, Handle* out) { return open(path, kind, out); }

int removePath(const char* path) {
  int deleted = 0;
  return removeMatching(path, &deleted);
}

bool findInFolder(const char*, const char*, char*) { return false; }
bool isFolder(const char*) { return false; }
bool sameFile(const char*, const char*) { return false; }
int makePrivateFolder(char*) { return kPathNotFound; }
int removeFolder(const char*) { return kNotFound; }
int programFolder(char* out) {
  out[0] = '\0';
  return kPathNotFound;
}

// DOS has no links and no modes or groups to keep.
PathKind pathKind(const char* path) { return exists(path) ? PathKind::File : PathKind::Missing; }
int followLinks(const char* path, char* out) {
  int n = 0;
  for (; path[n] != '\0'; ++n) {
    if (n == kLongestPath) return failures::kBadFileName;
    out[n] = path[n];
  }
  out[n] = '\0';
  return 0;
}
int canWriteIn(const char*) { return kPathNotFound; }
void takeModeAndGroup(const char*, const char*) {}

char folderSeparator() { return '\\'; }
const char* discardPath() { return "NUL"; }

}  // namespace osfiles
}  // namespace platform
