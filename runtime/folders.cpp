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

}  // namespace rt
