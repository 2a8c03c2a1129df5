// Files of the current directory through DOS handles. DOS itself finds
// names ignoring letter case and keeps them in upper case, which is the
// programs' own rule. A disk error fails the call (see support/start.S) and is
// turned into a failure code here.
#include "platform/failure_codes.h"
#include "platform/dos/dos_calls.h"
#include "platform/os_files.h"
#include "platform/shared/buffer_copy.h"
#include "platform/shared/dos_errors.h"

namespace platform {
namespace dos {
BeforeFileCall gBeforeFileCall;
}  // namespace dos

namespace osfiles {

namespace {

using dos::Registers;

constexpr int kNotFound = failures::kFileNotFound;
constexpr int kAccessError = failures::kPathFileAccessError;
constexpr int kBadPosition = failures::kBadRecordNumber;
constexpr int kDiskFull = failures::kDiskFull;
constexpr uint16_t kLargestTransfer = 0xFE00;  // whole sectors below 64 KB

int failureFor(uint16_t error) {
  // Failed by the disk error handler: the device's own code tells more.
  if (error == 0x53) return doserrors::failureForDevice(lstDosCriticalCode);
  return doserrors::failureForError(error);
}

int failureOfCall(bool failed, const Registers& r) {
  if (!failed) return 0;
  if (lstDosCriticalSeen != 0 && r.ax != 0x53) return doserrors::failureForDevice(lstDosCriticalCode);
  return failureFor(r.ax);
}

void beforeCall() {
  if (dos::gBeforeFileCall != nullptr) dos::gBeforeFileCall();
  lstDosCriticalSeen = 0;
}

// Runs the call; answers 0 or the failure code.
int run(Registers& r) {
  beforeCall();
  return failureOfCall(dos::call(r), r);
}

// The same for a call that takes a name or buffer at DS:DX.
int runWith(Registers& r, const void* data) {
  beforeCall();
  return failureOfCall(dos::callWithData(r, data), r);
}

int openExisting(const char* name, uint8_t access, Handle* out) {
  Registers r{static_cast<uint16_t>(0x3D00 | access), 0, 0, 0, 0, 0};
  if (const int failed = runWith(r, name)) return failed;
  *out = r.ax;
  return 0;
}

int create(const char* name, Handle* out) {
  Registers r{0x3C00, 0, 0, 0, 0, 0};
  if (const int failed = runWith(r, name)) return failed;
  *out = r.ax;
  return 0;
}

// A device (CON, NUL, a printer) is never read as a file: it would feed
// an endless line or wait for the keyboard.
bool isDevice(Handle h) {
  Registers r{0x4400, static_cast<uint16_t>(h), 0, 0, 0, 0};
  return run(r) == 0 && (r.dx & 0x80) != 0;
}

// *position is where the offset landed; past 2 GB (a FAT32 file) it is held
// as the largest offset, which no seek reaches.
int seekFrom(Handle h, uint8_t origin, FileOffset offset, FileOffset* position) {
  const uint32_t at = static_cast<uint32_t>(offset);
  Registers r{static_cast<uint16_t>(0x4200 | origin), static_cast<uint16_t>(h), static_cast<uint16_t>(at >> 16),
              static_cast<uint16_t>(at), 0, 0};
  if (const int failed = run(r)) return failed;
  if (position != nullptr) {
    *position = (r.dx & 0x8000) != 0 ? 0x7FFFFFFF : static_cast<FileOffset>((static_cast<uint32_t>(r.dx) << 16) | r.ax);
  }
  return 0;
}

// The disk transfer area that find first / find next fill, laid out as DOS
// writes it: the size is at offset 26, so it is two words (a 32-bit field
// would be aligned to 28 and move the name).
struct FindData {
  uint8_t reserved[21];
  uint8_t attributes;
  uint16_t time, date;
  uint16_t sizeLow, sizeHigh;
  char name[13];
  uint8_t filling[128 - 43];
};
static_assert(__builtin_offsetof(FindData, name) == 30, "DOS puts the name at offset 30");
FindData gFound;

int findFirst(const char* pattern) {
  Registers dta{0x1A00, 0, 0, 0, 0, 0};
  dos::callWithData(dta, &gFound);
  Registers r{0x4E00, 0, 0x0000 /* plain files only */, 0, 0, 0};
  return runWith(r, pattern);
}

int findNext() {
  Registers r{0x4F00, 0, 0, 0, 0, 0};
  return run(r);
}

int deleteFile(const char* name) {
  Registers r{0x4100, 0, 0, 0, 0, 0};
  return runWith(r, name);
}

// Renames `from` to `to`, which must not exist.
int renameFree(const char* from, const char* to) {
  Registers r{0x5600, 0, 0, 0, 0, 0};
  beforeCall();
  return failureOfCall(dos::callWithTwo(r, from, to), r);
}

// `name` with the extension $$$ ("ALLFILES.EXE" -> "ALLFILES.$$$").
void keptName(const char* name, char (&kept)[13]) {
  int n = 0;
  while (n < 8 && name[n] != '\0' && name[n] != '.') {
    kept[n] = name[n];
    ++n;
  }
  const char kExtension[] = ".$$$";
  for (char c : kExtension) kept[n++] = c;
}

// The steps of rename (see there).
int replace(const char* from, const char* to) {
  char kept[13];
  keptName(to, kept);
  if (!exists(to) && exists(kept)) {
    if (const int failed = renameFree(kept, to)) return failed;
  }
  if (exists(to)) {
    const int cleared = deleteFile(kept);
    if (cleared != 0 && cleared != kNotFound) return cleared;
    if (const int failed = renameFree(to, kept)) return failed;
  }
  if (const int failed = renameFree(from, to)) {
    renameFree(kept, to);
    return failed;
  }
  const int removed = deleteFile(kept);
  return removed == kNotFound ? 0 : removed;
}

}  // namespace

int open(const char* name, OpenKind kind, Handle* out) {
  *out = -1;
  switch (kind) {
    case OpenKind::ReadExisting: {
      if (const int failed = openExisting(name, 0, out)) return failed;
      if (isDevice(*out)) {
        close(*out);
        *out = -1;
        return kAccessError;
      }
      return 0;
    }
    case OpenKind::ReadWriteKeep: {
      const int failed = openExisting(name, 2, out);
      return failed == kNotFound ? create(name, out) : failed;
    }
    case OpenKind::WriteTruncate:
    case OpenKind::WriteExecutable: break;
  }
  return create(name, out);
}

int close(Handle h) {
  if (h < 0) return 0;
  Registers r{0x3E00, static_cast<uint16_t>(h), 0, 0, 0, 0};
  return run(r);
}

int read(Handle h, uint8_t* into, FileOffset count, FileOffset* got) {
  *got = 0;
  if (count <= 0) return 0;
  const uint16_t wanted = count < kLargestTransfer ? static_cast<uint16_t>(count) : kLargestTransfer;
  Registers r{0x3F00, static_cast<uint16_t>(h), wanted, 0, 0, 0};
  if (const int failed = runWith(r, into)) return failed;
  *got = r.ax;
  return 0;
}

int write(Handle h, const uint8_t* bytes, FileOffset count) {
  while (count > 0) {
    // A count of 0 would cut the file off here; count is never 0 in the loop.
    const uint16_t wanted = count < kLargestTransfer ? static_cast<uint16_t>(count) : kLargestTransfer;
    Registers r{0x4000, static_cast<uint16_t>(h), wanted, 0, 0, 0};
    if (const int failed = runWith(r, bytes)) return failed;
    if (r.ax == 0) return kDiskFull;
    bytes += r.ax;
    count -= r.ax;
  }
  return 0;
}

int copy(Handle from, Handle to, FileOffset count, FileOffset* copied) {
  // A write buffer's worth per call: a sector for the viewer, several for
  // the converter's list copy.
  static uint8_t buffer[kWriteBufferBytes];
  *copied = 0;
  return copyThroughBuffer(from, to, count, copied, buffer, sizeof buffer);
}

int seek(Handle h, FileOffset offset) {
  if (offset < 0) return kBadPosition;
  return seekFrom(h, 0, offset, nullptr);
}

int length(Handle h, FileOffset* out) {
  *out = 0;
  FileOffset here = 0;
  if (const int failed = seekFrom(h, 1, 0, &here)) return failed;
  const int failed = seekFrom(h, 2, 0, out);
  seekFrom(h, 0, here, nullptr);
  return failed;
}

int removeMatching(const char* pattern, int* deleted) {
  *deleted = 0;
  // DOS's own wildcards differ ('*' ends the name part), so every file is
  // listed and matched by the programs' rule.
  static const char kEveryFile[] = "*.*";
  for (int found = findFirst(kEveryFile); found == 0; found = findNext()) {
    if (!matchesIgnoringCase(pattern, gFound.name)) continue;
    const int failed = deleteFile(gFound.name);
    if (failed == kNotFound) continue;  // gone meanwhile
    if (failed != 0) return failed;
    ++*deleted;
  }
  return *deleted == 0 ? kNotFound : 0;
}

int rename(const char* from, const char* to) {
  // DOS renames onto no existing file, so the file `to` names is kept as
  // TO.$$$ (its name with that extension) until `from` has taken its
  // name: at every moment one whole file is there under `to` or the kept
  // one. A kept file with no `to` beside it is what a replacement cut off
  // (the machine stopped) left; it is put back before anything else.
  // A break asked for is acted on before the first step, never between
  // the steps: they run as one.
  beforeCall();
  const dos::BeforeFileCall hook = dos::gBeforeFileCall;
  dos::gBeforeFileCall = nullptr;
  const int failed = replace(from, to);
  dos::gBeforeFileCall = hook;
  return failed;
}

bool exists(const char* name) {
  Registers r{0x4300, 0, 0, 0, 0, 0};
  return runWith(r, name) == 0;
}

}  // namespace osfiles
}  // namespace platform
