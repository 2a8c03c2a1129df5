// Files named by paths, for the operator's command. Kept apart from
// files.cpp so that a program that names its files by 8.3 names only (the
// viewer) needs nothing of this from its platform side.
#include "platform/hosted.h"
#include "runtime/failure.h"
#include "runtime/file_table.h"
#include "runtime/files.h"

namespace rt {

using filetable::OpenFile;
namespace osfiles = platform::osfiles;

static_assert(kLongestPath == osfiles::kLongestPath);

namespace {

using PathBytes = char[kLongestPath + 1];

void pathInto(Text path, PathBytes& out) {
  if (path.length <= 0 || path.length > kLongestPath) raiseFailure(kBadFileName);
  for (int32_t i = 0; i < path.length; ++i) {
    if (path[i] == 0) raiseFailure(kBadFileName);
    out[i] = static_cast<char>(path[i]);
  }
  out[path.length] = '\0';
}

void openPathAs(int number, Text path, FileMode mode, osfiles::OpenKind kind) {
  OpenFile& f = filetable::freeSlot(number);
  PathBytes exact;
  pathInto(path, exact);
  osfiles::Handle handle = -1;
  filetable::raiseIfFailed(osfiles::openPath(exact, kind, &handle));
  static const char kNoName[13] = {};  // matches no name of the current directory
  filetable::takeOpened(f, handle, mode, kNoName);
}

}  // namespace

void openPath(int number, Text path, FileMode mode) {
  switch (mode) {
    case FileMode::SequentialRead:
      openPathAs(number, path, mode, osfiles::OpenKind::ReadExisting);
      return;
    case FileMode::SequentialWrite:
      openPathAs(number, path, mode, osfiles::OpenKind::WriteTruncate);
      return;
    case FileMode::ByteAccess:
      openPathAs(number, path, mode, osfiles::OpenKind::ReadWriteKeep);
      return;
  }
}

void openExistingPathForBytes(int number, Text path) {
  openPathAs(number, path, FileMode::ByteAccess, osfiles::OpenKind::ReadExisting);
}

void openExecutablePathForWriting(int number, Text path) {
  openPathAs(number, path, FileMode::SequentialWrite, osfiles::OpenKind::WriteExecutable);
}

void deletePath(Text path) {
  PathBytes exact;
  pathInto(path, exact);
  filetable::raiseIfFailed(osfiles::removePath(exact));
}

void renamePath(Text from, Text to) {
  PathBytes source;
  PathBytes target;
  pathInto(from, source);
  pathInto(to, target);
  filetable::raiseIfFailed(osfiles::rename(source, target));
}

bool discardPath(const char* path) { return osfiles::removePath(path) == 0; }

void removeFileOnSignal(const char* name) { platform::process::removeOnSignal(name); }
void keepFileOnSignal(const char* name) { platform::process::keepOnSignal(name); }

}  // namespace rt
