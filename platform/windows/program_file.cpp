// The program's own file on Windows: the name the system gives for the
// running program, in UTF-16, so folders with blanks or letters outside
// the code page open as well.
#include "platform/program_file.h"
#include "platform/test_seams.h"
#include "platform/windows/file_handles.h"

namespace platform {
namespace osfiles {

namespace {

using namespace win32;

constexpr Dword kPathRoom = 32768;  // the longest path Windows has

struct ProgramFile {
  bool chosen;       // setProgramFile was called: `path` holds
  const char* path;  // nullptr: none
  WideChar fromSystem[kPathRoom];
};
ProgramFile gProgramFile;

OsHandle openForReading(const WideChar* wide, const char* narrow) {
  constexpr Dword kShareAll = kShareRead | kShareWrite | kShareDelete;
  if (wide != nullptr) return CreateFileW(wide, kGenericRead, kShareAll, nullptr, kOpenExisting, 0, nullptr);
  return CreateFileA(narrow, kGenericRead, kShareAll, nullptr, kOpenExisting, 0, nullptr);
}

}  // namespace

void setProgramFile(const char* path) {
  gProgramFile.chosen = true;
  gProgramFile.path = path;
}

int openProgramFile(Handle* out) {
  *out = -1;
  OsHandle file = kInvalidHandle;
  if (gProgramFile.chosen) {
    if (gProgramFile.path == nullptr) return failures::kFileNotFound;
    file = openForReading(nullptr, gProgramFile.path);
  } else {
    const Dword length = GetModuleFileNameW(nullptr, gProgramFile.fromSystem, kPathRoom);
    if (length == 0 || length >= kPathRoom) return failures::kFileNotFound;  // none, or cut short
    file = openForReading(gProgramFile.fromSystem, nullptr);
  }
  if (file == kInvalidHandle) {
    const int failure = failureForLastError();
    return failure == failures::kFileNotFound || failure == failures::kPathNotFound ? failures::kFileNotFound
                                                                                     : failures::kPathFileAccessError;
  }
  return adoptHandle(file, out);
}

}  // namespace osfiles
}  // namespace platform
