// Files of the current directory through Win32 file handles. Windows finds
// names ignoring letter case, as the programs' own rule asks, and its file
// error codes up to 0x50 are DOS's own, so one table turns both into
// failure codes.
#include "platform/os_files.h"
#include "platform/shared/buffer_copy.h"
#include "platform/windows/file_handles.h"
#include "platform/windows/win32.h"

namespace platform {
namespace osfiles {

namespace {

using namespace win32;

constexpr int kHandles = 8;

// The runtime's handles are small numbers; the Win32 handles behind them
// live here.
OsHandle gHandles[kHandles];

int lastFailure() { return failureForLastError(); }

int store(OsHandle file, Handle* out) {
  for (int i = 0; i < kHandles; ++i) {
    if (gHandles[i] == nullptr) {
      gHandles[i] = file;
      *out = i;
      return 0;
    }
  }
  CloseHandle(file);
  return failures::kTooManyFiles;
}

OsHandle handleOf(Handle h) {
  if (h < 0 || h >= kHandles || gHandles[h] == nullptr) return kInvalidHandle;
  return gHandles[h];
}

int openWith(const char* name, Dword access, Dword disposition, Handle* out) {
  const OsHandle file = CreateFileA(name, access, kShareRead | kShareWrite, nullptr, disposition, kAttributeNormal,
                                  nullptr);
  if (file == kInvalidHandle) return lastFailure();
  return adoptHandle(file, out);
}

int seekFrom(Handle h, FileOffset offset, Dword method, FileOffset* position) {
  int32_t high = static_cast<int32_t>(offset >> 32);
  SetLastError(0);
  const Dword low = SetFilePointer(handleOf(h), static_cast<int32_t>(offset), &high, method);
  if (low == kInvalidSetFilePointer && GetLastError() != 0) return lastFailure();
  if (position != nullptr) *position = (static_cast<FileOffset>(high) << 32) | low;
  return 0;
}

}  // namespace

int adoptHandle(OsHandle file, Handle* out) {
  // A device (CON, NUL, a printer) is never read as a file: it would feed
  // an endless line or wait for the keyboard.
  if (GetFileType(file) != kFileTypeDisk) {
    CloseHandle(file);
    return failures::kPathFileAccessError;
  }
  return store(file, out);
}

int open(const char* name, OpenKind kind, Handle* out) {
  *out = -1;
  switch (kind) {
    case OpenKind::ReadExisting: return openWith(name, kGenericRead, kOpenExisting, out);
    case OpenKind::ReadWriteKeep: return openWith(name, kGenericRead | kGenericWrite, kOpenAlways, out);
    case OpenKind::WriteTruncate:
    case OpenKind::WriteExecutable: break;
  }
  return openWith(name, kGenericWrite, kCreateAlways, out);
}

int close(Handle h) {
  const OsHandle file = handleOf(h);
  if (file == kInvalidHandle) return 0;
  gHandles[h] = nullptr;
  return CloseHandle(file) ? 0 : lastFailure();
}

int read(Handle h, uint8_t* into, FileOffset count, FileOffset* got) {
  *got = 0;
  if (count <= 0) return 0;
  const Dword wanted = count < 0x40000000 ? static_cast<Dword>(count) : 0x40000000;
  Dword read = 0;
  if (!ReadFile(handleOf(h), into, wanted, &read, nullptr)) return lastFailure();
  *got = read;
  return 0;
}

int write(Handle h, const uint8_t* bytes, FileOffset count) {
  while (count > 0) {
    const Dword wanted = count < 0x40000000 ? static_cast<Dword>(count) : 0x40000000;
    Dword written = 0;
    if (!WriteFile(handleOf(h), bytes, wanted, &written, nullptr)) return lastFailure();
    if (written == 0) return failures::kDiskFull;
    bytes += written;
    count -= written;
  }
  return 0;
}

int copy(Handle from, Handle to, FileOffset count, FileOffset* copied) {
  static uint8_t buffer[4096];
  *copied = 0;
  return copyThroughBuffer(from, to, count, copied, buffer, sizeof buffer);
}

int seek(Handle h, FileOffset offset) {
  if (offset < 0) return failures::kBadRecordNumber;
  return seekFrom(h, offset, kFileBegin, nullptr);
}

int length(Handle h, FileOffset* out) {
  *out = 0;
  Dword high = 0;
  SetLastError(0);
  const Dword low = GetFileSize(handleOf(h), &high);
  if (low == 0xFFFFFFFF && GetLastError() != 0) return lastFailure();
  *out = (static_cast<FileOffset>(high) << 32) | low;
  return 0;
}

int removeMatching(const char* pattern, int* deleted) {
  *deleted = 0;
  // Windows's own wildcards differ (and match short names too), so every
  // file is listed and matched by the programs' rule.
  FindData found;
  const OsHandle find = FindFirstFileA("*", &found);
  if (find == kInvalidHandle) return failures::kFileNotFound;
  int failed = 0;
  do {
    if ((found.attributes & kAttributeDirectory) != 0 || !matchesIgnoringCase(pattern, found.name)) continue;
    if (DeleteFileA(found.name)) {
      ++*deleted;
      continue;
    }
    const int failure = lastFailure();
    if (failure != failures::kFileNotFound) failed = failure;  // gone meanwhile is no failure
  } while (failed == 0 && FindNextFileA(find, &found));
  FindClose(find);
  if (failed != 0) return failed;
  return *deleted == 0 ? failures::kFileNotFound : 0;
}

int rename(const char* from, const char* to) {
  return MoveFileExA(from, to, kMoveFileReplaceExisting) ? 0 : lastFailure();
}

bool exists(const char* name) {
  const Dword attributes = GetFileAttributesA(name);
  return attributes != kInvalidAttributes && (attributes & kAttributeDirectory) == 0;
}

}  // namespace osfiles
}  // namespace platform
