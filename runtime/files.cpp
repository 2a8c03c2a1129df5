// Files by number: opening in the three modes, writing, positions, lengths,
// deleting and renaming. Reading lines lives in line_reader.cpp.
#include "runtime/files.h"

#include <cstring>

#include "platform/program_file.h"
#include "platform/test_seams.h"
#include "runtime/failure.h"
#include "runtime/file_table.h"

namespace rt {

using filetable::OpenFile;
namespace osfiles = platform::osfiles;

namespace {

struct FileTable {
  OpenFile files[platform::kFileNumbers];
  uint8_t keptLines[filetable::kKeptLines][platform::kKeptLineBytes];
};

FileTable table;

constexpr uint8_t kLineEnd[2] = {13, 10};

void openAs(int number, Text name, FileMode mode, osfiles::OpenKind kind) {
  OpenFile& f = filetable::freeSlot(number);
  char exact[13];
  normalizeFileName(name, exact);
  // Wildcards select files for deleting; they never name one file.
  if (filetable::hasWildcard(exact)) raiseFailure(kBadFileName);
  osfiles::Handle handle = -1;
  filetable::raiseIfFailed(osfiles::open(exact, kind, &handle));
  filetable::takeOpened(f, handle, mode, exact);
}

// Writes what waits in the buffer; answers the failure code (0: none). The
// bytes are dropped either way, so a failed write is never tried twice.
int writePending(OpenFile& f) {
  if (f.mode != FileMode::SequentialWrite || f.pending == 0) return 0;
  const int32_t count = f.pending;
  f.pending = 0;
  f.bufferOffset += count;
  return osfiles::write(f.handle, f.buffer, count);
}

// Sequential writing goes out in whole buffers: the buffer is filled to
// exactly its size before it is written, and bytes that would fill whole
// buffers of their own go out directly in such pieces. So every write but
// the last one at closing is of the same page-sized multiple, at an offset
// of that size from where writing started.
void putBytes(OpenFile& f, const uint8_t* bytes, FileOffset count) {
  constexpr FileOffset kWhole = platform::kWriteBufferBytes;
  if (count <= 0) return;
  if (f.mode == FileMode::ByteAccess) {
    filetable::raiseIfFailed(osfiles::write(f.handle, bytes, count));
    f.position += count;
    return;
  }
  if (count < kWhole - f.pending) {  // nearly every line: it fits
    memcpy(f.buffer + f.pending, bytes, static_cast<size_t>(count));
    f.pending += static_cast<int32_t>(count);
    return;
  }
  if (f.pending > 0) {
    const FileOffset fill = kWhole - f.pending;
    memcpy(f.buffer + f.pending, bytes, static_cast<size_t>(fill));
    f.pending = static_cast<int32_t>(kWhole);
    bytes += fill;
    count -= fill;
    filetable::raiseIfFailed(writePending(f));
  }
  const FileOffset direct = count - count % kWhole;
  if (direct > 0) {
    filetable::raiseIfFailed(osfiles::write(f.handle, bytes, direct));
    f.bufferOffset += direct;
    bytes += direct;
    count -= direct;
  }
  memcpy(f.buffer, bytes, static_cast<size_t>(count));
  f.pending = static_cast<int32_t>(count);
}

OpenFile& writableFile(int number) {
  OpenFile& f = filetable::fileNumbered(number);
  if (f.mode == FileMode::SequentialRead) raiseFailure(kBadFileMode);
  return f;
}

// Checks a name for renaming: 8.3 form, no wildcard, not open.
void closedFileName(Text name, char out[13]) {
  normalizeFileName(name, out);
  if (filetable::hasWildcard(out)) raiseFailure(kBadFileName);
  for (const OpenFile& f : table.files) {
    if (f.open && osfiles::matchesIgnoringCase(out, f.name)) raiseFailure(kFileAlreadyOpen);
  }
}

}  // namespace

void openFile(int number, Text name, FileMode mode) {
  switch (mode) {
    case FileMode::SequentialRead:
      openAs(number, name, mode, osfiles::OpenKind::ReadExisting);
      return;
    case FileMode::SequentialWrite:
      openAs(number, name, mode, osfiles::OpenKind::WriteTruncate);
      return;
    case FileMode::ByteAccess:
      openAs(number, name, mode, osfiles::OpenKind::ReadWriteKeep);
      return;
  }
}

void openExistingForBytes(int number, Text name) {
  openAs(number, name, FileMode::ByteAccess, osfiles::OpenKind::ReadExisting);
}

void openExecutableForWriting(int number, Text name) {
  openAs(number, name, FileMode::SequentialWrite, osfiles::OpenKind::WriteExecutable);
}

bool openProgramFile(int number) {
  OpenFile& f = filetable::freeSlot(number);
  osfiles::Handle handle = -1;
  if (osfiles::openProgramFile(&handle) != 0) return false;
  // No name of the current directory: renaming and deleting never meet it.
  const char noName[13] = {};
  filetable::takeOpened(f, handle, FileMode::SequentialRead, noName);
  return true;
}

void setProgramFile(const char* path) { osfiles::setProgramFile(path); }

void closeFile(int number) {
  OpenFile& f = filetable::fileNumbered(number);
  const int written = writePending(f);
  const int closed = osfiles::close(f.handle);
  f.open = false;
  f.handle = -1;
  filetable::raiseIfFailed(written);
  filetable::raiseIfFailed(closed);
}

void closeAllFiles() {
  for (OpenFile& f : table.files) {
    if (!f.open) continue;
    writePending(f);
    osfiles::close(f.handle);
    f.open = false;
    f.handle = -1;
  }
}

int32_t readBlock(int number, uint8_t* into, int32_t count) {
  OpenFile& f = filetable::fileNumbered(number);
  if (f.mode != FileMode::ByteAccess) raiseFailure(kBadFileMode);
  if (count < 0) raiseFailure(kArgumentOutOfRange);
  FileOffset total = 0;
  while (total < count) {
    FileOffset got = 0;
    filetable::raiseIfFailed(osfiles::read(f.handle, into + total, count - total, &got));
    if (got == 0) break;
    total += got;
  }
  f.position += total;
  f.shortRead = total < count;
  return static_cast<int32_t>(total);
}

void writeText(int number, Text t, bool lineEnd) {
  OpenFile& f = writableFile(number);
  // A line of a list copy and its line end nearly always fit what is left
  // of the buffer: one check, one copy.
  if (f.mode == FileMode::SequentialWrite && t.length < platform::kWriteBufferBytes - f.pending - 2) {
    uint8_t* at = f.buffer + f.pending;
    if (t.length > 0) memcpy(at, t.bytes, static_cast<size_t>(t.length));
    at += t.length;
    if (lineEnd) {
      at[0] = kLineEnd[0];
      at[1] = kLineEnd[1];
      at += 2;
    }
    f.pending = static_cast<int32_t>(at - f.buffer);
    return;
  }
  putBytes(f, t.bytes, t.length);
  if (lineEnd) putBytes(f, kLineEnd, 2);
}

void writeBytes(int number, const uint8_t* bytes, FileOffset count) {
  OpenFile& f = writableFile(number);
  if (count < 0) raiseFailure(kArgumentOutOfRange);
  putBytes(f, bytes, count);
}

FileOffset copyBytes(int fromNumber, int toNumber, FileOffset count) {
  OpenFile& from = filetable::fileNumbered(fromNumber);
  OpenFile& to = filetable::fileNumbered(toNumber);
  if (from.mode != FileMode::ByteAccess || to.mode != FileMode::SequentialWrite) raiseFailure(kBadFileMode);
  if (count < 0) raiseFailure(kArgumentOutOfRange);
  // What waits in the buffer comes before the copied bytes; later writes
  // start a fresh buffer after them.
  filetable::raiseIfFailed(writePending(to));
  FileOffset copied = 0;
  const int result = osfiles::copy(from.handle, to.handle, count, &copied);
  from.position += copied;
  to.bufferOffset += copied;
  filetable::raiseIfFailed(result);
  from.shortRead = copied < count;
  return copied;
}

void seekByte(int number, FileOffset position) {
  OpenFile& f = filetable::fileNumbered(number);
  if (position < 1) raiseFailure(kBadRecordNumber);
  const FileOffset offset = position - 1;
  filetable::raiseIfFailed(writePending(f));
  filetable::raiseIfFailed(osfiles::seek(f.handle, offset));
  switch (f.mode) {
    case FileMode::SequentialRead:
      filetable::dropReadAhead(f, offset);
      break;
    case FileMode::SequentialWrite:
      f.bufferOffset = offset;
      break;
    case FileMode::ByteAccess:
      f.position = offset;
      f.shortRead = false;
      break;
  }
}

FileOffset readPosition(int number) {
  const OpenFile& f = filetable::fileNumbered(number);
  switch (f.mode) {
    case FileMode::SequentialRead: {
      const FileOffset consumed = f.bufferOffset + f.bufferPos;
      const FileOffset units = (consumed + 127) / 128;
      return units < 1 ? 1 : units;
    }
    case FileMode::SequentialWrite:
      return (f.bufferOffset + f.pending) / 128;
    case FileMode::ByteAccess:
      break;
  }
  return f.position;
}

FileOffset fileLength(int number) {
  const OpenFile& f = filetable::fileNumbered(number);
  FileOffset length = 0;
  filetable::raiseIfFailed(osfiles::length(f.handle, &length));
  if (f.mode == FileMode::SequentialWrite && f.bufferOffset + f.pending > length) {
    length = f.bufferOffset + f.pending;
  }
  return length;
}

void deleteFiles(Text pattern) {
  char wanted[13];
  normalizeFileName(pattern, wanted);
  for (const OpenFile& f : table.files) {
    if (f.open && osfiles::matchesIgnoringCase(wanted, f.name)) raiseFailure(kFileAlreadyOpen);
  }
  int deleted = 0;
  filetable::raiseIfFailed(osfiles::removeMatching(wanted, &deleted));
}

int discardFiles(const char* pattern) {
  int deleted = 0;
  osfiles::removeMatching(pattern, &deleted);
  return deleted;
}

void renameFile(Text from, Text to) {
  char source[13];
  char target[13];
  closedFileName(from, source);
  closedFileName(to, target);
  filetable::raiseIfFailed(osfiles::rename(source, target));
}

void resetFiles() {
  // A run always ends through closeAllFiles; a handle left over here comes
  // from work done outside a run, and is let go without its pending bytes.
  for (OpenFile& f : table.files) {
    if (f.open) osfiles::close(f.handle);
    f.open = false;
    f.handle = -1;
    f.pending = 0;
  }
}

namespace filetable {

namespace {

uint8_t* freeKeptLine() {
  for (auto& line : table.keptLines) {
    bool taken = false;
    for (const OpenFile& other : table.files) {
      if (other.open && other.line == line) taken = true;
    }
    if (!taken) return line;
  }
  return nullptr;
}

}  // namespace

void takeOpened(OpenFile& f, osfiles::Handle handle, FileMode mode, const char name[13]) {
  uint8_t* line = nullptr;
  if (mode == FileMode::SequentialRead) {
    line = freeKeptLine();
    if (line == nullptr) {
      osfiles::close(handle);
      raiseFailure(kTooManyFiles);
    }
  }
  f.line = line;
  f.open = true;
  f.mode = mode;
  f.handle = handle;
  memcpy(f.name, name, sizeof f.name);
  f.lfEndsLines = false;
  dropReadAhead(f, 0);
  f.pending = 0;
  f.position = 0;
  f.shortRead = false;
}

OpenFile& freeSlot(int number) {
  if (number < 1 || number > platform::kFileNumbers) raiseFailure(kBadFileNumber);
  OpenFile& f = table.files[number - 1];
  if (f.open) raiseFailure(kFileAlreadyOpen);
  return f;
}

OpenFile& fileNumbered(int number) {
  if (number < 1 || number > platform::kFileNumbers) raiseFailure(kBadFileNumber);
  OpenFile& f = table.files[number - 1];
  if (!f.open) raiseFailure(kBadFileNumber);
  return f;
}

void raiseIfFailed(int code) {
  if (code != 0) raiseFailure(code);
}

}  // namespace filetable
}  // namespace rt
