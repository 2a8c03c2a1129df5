// Files held in memory behind the face of platform/os_files.h (the memory
// side, which takes the place of the POSIX side's files; see replaces.cmake).
//
// A file is an entry of the folder; a handle refers to the entry it was
// opened on and keeps its own offset. Removing or replacing an entry that is
// still open keeps its bytes for the handle, as the disk side's unlink does,
// until the handle is closed.
#include "platform/failure_codes.h"
#include "platform/hosted.h"
#include "platform/memory/memory_files.h"

#include <stdlib.h>
#include <string.h>

#include "platform/os_files.h"
#include "platform/shared/buffer_copy.h"

namespace platform {

namespace {

constexpr int kNotFound = failures::kFileNotFound;
constexpr int kBadMode = failures::kBadFileMode;
constexpr int kDiskFull = failures::kDiskFull;
constexpr int kBadPosition = failures::kBadRecordNumber;
constexpr int kBadName = failures::kBadFileName;
constexpr int kTooManyFiles = failures::kTooManyFiles;
constexpr int64_t kDefaultRoom = int64_t{64} << 20;

struct Entry {
  bool used;
  bool named;  // still in the folder (not removed while open)
  bool executable;
  int handles;
  int64_t created;  // creation order
  char name[memfiles::kNameRoom];
  uint8_t* bytes;
  int64_t size;
  int64_t capacity;
};

struct OpenHandle {
  bool used;
  int entry;
  int64_t offset;
  bool readable;
  bool writable;
};

// File bytes no entry holds now, kept for the next file: a fuzz target
// fills and empties the folder on every run, and memory taken in one run
// and given back in the next reads as a leak to the fuzzer (which then runs
// the input again under the leak checker). A buffer is in an entry or
// here, and a new one is had only when none is spare, so there are never
// more than kMaxFiles of them.
struct SpareBytes {
  uint8_t* bytes;
  int64_t capacity;
};

struct Folder {
  Entry entries[memfiles::kMaxFiles];
  SpareBytes spares[memfiles::kMaxFiles];
  OpenHandle handles[memfiles::kMaxOpen];
  int64_t room;
  int64_t used;  // file bytes held in all
  int64_t nextCreated;
};

Folder folder = {{}, {}, {}, kDefaultRoom, 0, 0};

char lowerCase(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool sameIgnoringCase(const char* a, const char* b) {
  for (; *a != '\0' && *b != '\0'; ++a, ++b) {
    if (lowerCase(*a) != lowerCase(*b)) return false;
  }
  return *a == *b;
}

void keepSpare(uint8_t* bytes, int64_t capacity) {
  if (bytes == nullptr) return;
  for (SpareBytes& spare : folder.spares) {
    if (spare.bytes != nullptr) continue;
    spare = SpareBytes{bytes, capacity};
    return;
  }
  free(bytes);
}

// The largest spare buffer for an entry that has none.
void adoptSpare(Entry& e) {
  SpareBytes* largest = nullptr;
  for (SpareBytes& spare : folder.spares) {
    if (spare.bytes != nullptr && (largest == nullptr || spare.capacity > largest->capacity)) largest = &spare;
  }
  if (largest == nullptr) return;
  e.bytes = largest->bytes;
  e.capacity = largest->capacity;
  *largest = SpareBytes{};
}

void release(int index) {
  Entry& e = folder.entries[index];
  folder.used -= e.size;
  keepSpare(e.bytes, e.capacity);
  e = Entry{};
}

// The entry is gone from the folder; its bytes live on while it is open.
void unname(int index) {
  Entry& e = folder.entries[index];
  e.named = false;
  if (e.handles == 0) release(index);
}

// The exact name first, then the first match in byte order ignoring case.
int lookUp(const char* name) {
  int found = -1;
  for (int i = 0; i < memfiles::kMaxFiles; ++i) {
    const Entry& e = folder.entries[i];
    if (!e.used || !e.named) continue;
    if (strcmp(e.name, name) == 0) return i;
    if (sameIgnoringCase(e.name, name) && (found < 0 || strcmp(e.name, folder.entries[found].name) < 0)) found = i;
  }
  return found;
}

int create(const char* name) {
  if (strlen(name) >= static_cast<size_t>(memfiles::kNameRoom)) return -1;
  for (int i = 0; i < memfiles::kMaxFiles; ++i) {
    Entry& e = folder.entries[i];
    if (e.used) continue;
    e = Entry{};
    e.used = e.named = true;
    e.created = folder.nextCreated++;
    strcpy(e.name, name);
    return i;
  }
  return -1;
}

void truncate(Entry& e) {
  folder.used -= e.size;
  e.size = 0;
}

// Makes room for `size` bytes in the entry; false when the folder is full.
bool reserve(Entry& e, int64_t size) {
  if (size <= e.size) return true;
  if (folder.used + (size - e.size) > folder.room) return false;
  if (e.bytes == nullptr) adoptSpare(e);
  if (size > e.capacity) {
    int64_t capacity = e.capacity < 4096 ? 4096 : e.capacity;
    while (capacity < size) capacity *= 2;
    void* grown = realloc(e.bytes, static_cast<size_t>(capacity));
    if (grown == nullptr) return false;
    e.bytes = static_cast<uint8_t*>(grown);
    e.capacity = capacity;
  }
  memset(e.bytes + e.size, 0, static_cast<size_t>(size - e.size));  // a gap after a seek reads as zeros
  folder.used += size - e.size;
  e.size = size;
  return true;
}

OpenHandle* handleOf(osfiles::Handle h) {
  if (h < 0 || h >= memfiles::kMaxOpen || !folder.handles[h].used) return nullptr;
  return &folder.handles[h];
}

}  // namespace

namespace osfiles {

int open(const char* name, OpenKind kind, Handle* out) {
  *out = -1;
  if (name[0] == '\0') return kBadName;
  int slot = 0;
  while (slot < memfiles::kMaxOpen && folder.handles[slot].used) ++slot;
  int entry = lookUp(name);
  if (entry < 0 && kind == OpenKind::ReadExisting) return kNotFound;
  if (slot == memfiles::kMaxOpen) return kTooManyFiles;
  if (entry < 0) entry = create(name);
  if (entry < 0) return kTooManyFiles;
  Entry& e = folder.entries[entry];
  if (kind == OpenKind::WriteTruncate || kind == OpenKind::WriteExecutable) truncate(e);
  if (kind == OpenKind::WriteExecutable) e.executable = true;
  ++e.handles;
  folder.handles[slot] = OpenHandle{true, entry, 0, kind == OpenKind::ReadExisting || kind == OpenKind::ReadWriteKeep,
                                    kind != OpenKind::ReadExisting};
  *out = slot;
  return 0;
}

int close(Handle h) {
  OpenHandle* handle = handleOf(h);
  if (handle == nullptr) return 0;
  Entry& e = folder.entries[handle->entry];
  const int entry = handle->entry;
  *handle = OpenHandle{};
  if (--e.handles == 0 && !e.named) release(entry);
  return 0;
}

int read(Handle h, uint8_t* into, int64_t count, int64_t* got) {
  *got = 0;
  OpenHandle* handle = handleOf(h);
  if (handle == nullptr || !handle->readable) return kBadMode;
  const Entry& e = folder.entries[handle->entry];
  if (count <= 0 || handle->offset >= e.size) return 0;
  const int64_t take = count < e.size - handle->offset ? count : e.size - handle->offset;
  memcpy(into, e.bytes + handle->offset, static_cast<size_t>(take));
  handle->offset += take;
  *got = take;
  return 0;
}

int write(Handle h, const uint8_t* bytes, int64_t count) {
  OpenHandle* handle = handleOf(h);
  if (handle == nullptr || !handle->writable) return kBadMode;
  if (count <= 0) return 0;
  Entry& e = folder.entries[handle->entry];
  if (!reserve(e, handle->offset + count)) {
    // What fits goes out, as on a disk that fills up during the write.
    const int64_t fits = folder.room - folder.used + e.size - handle->offset;
    if (fits > 0 && reserve(e, handle->offset + fits)) {
      memcpy(e.bytes + handle->offset, bytes, static_cast<size_t>(fits));
      handle->offset += fits;
    }
    return kDiskFull;
  }
  memcpy(e.bytes + handle->offset, bytes, static_cast<size_t>(count));
  handle->offset += count;
  return 0;
}

int copy(Handle from, Handle to, int64_t count, int64_t* copied) {
  *copied = 0;
  uint8_t buffer[4096];
  return copyThroughBuffer(from, to, count, copied, buffer, sizeof buffer);
}

int seek(Handle h, int64_t offset) {
  OpenHandle* handle = handleOf(h);
  if (handle == nullptr) return kBadMode;
  if (offset < 0) return kBadPosition;
  handle->offset = offset;
  return 0;
}

int length(Handle h, int64_t* out) {
  *out = 0;
  OpenHandle* handle = handleOf(h);
  if (handle == nullptr) return kBadMode;
  *out = folder.entries[handle->entry].size;
  return 0;
}

int removeMatching(const char* pattern, int* deleted) {
  *deleted = 0;
  for (int i = 0; i < memfiles::kMaxFiles; ++i) {
    const Entry& e = folder.entries[i];
    if (!e.used || !e.named || !matchesIgnoringCase(pattern, e.name)) continue;
    unname(i);
    ++*deleted;
  }
  return *deleted == 0 ? kNotFound : 0;
}

int rename(const char* from, const char* to) {
  const int source = lookUp(from);
  if (source < 0) return kNotFound;
  if (strlen(to) >= static_cast<size_t>(memfiles::kNameRoom)) return kBadName;
  if (source == lookUp(to)) return 0;
  for (int i = 0; i < memfiles::kMaxFiles; ++i) {
    // Only the exact name is replaced, as rename(2) replaces it.
    const Entry& e = folder.entries[i];
    if (i != source && e.used && e.named && strcmp(e.name, to) == 0) unname(i);
  }
  strcpy(folder.entries[source].name, to);
  return 0;
}

bool exists(const char* name) { return lookUp(name) >= 0; }

// Paths name files of the one folder by their exact names; the folder
// itself is ".", and no other folder exists.
int openPath(const char* path, OpenKind kind, Handle* out) {
  const int entry = lookUp(path);
  if (entry >= 0 && strcmp(folder.entries[entry].name, path) != 0) {
    if (kind == OpenKind::ReadExisting) return kNotFound;
    return kBadName;  // another file by that name ignoring case: not this side's to decide
  }
  return open(path, kind, out);
}

int removePath(const char* path) {
  const int entry = lookUp(path);
  if (entry < 0 || strcmp(folder.entries[entry].name, path) != 0) return kNotFound;
  unname(entry);
  return 0;
}

bool findInFolder(const char* in, const char* name, char* found) {
  if (strcmp(in, ".") != 0) return false;
  const int entry = lookUp(name);
  if (entry < 0) return false;
  strcpy(found, folder.entries[entry].name);
  return true;
}

bool isFolder(const char* path) { return strcmp(path, ".") == 0; }

bool sameFile(const char* a, const char* b) {
  const int entry = lookUp(a);
  return entry >= 0 && entry == lookUp(b) && strcmp(folder.entries[entry].name, a) == 0 &&
         strcmp(folder.entries[entry].name, b) == 0;
}

int makePrivateFolder(char*) { return kBadName; }
int removeFolder(const char*) { return kNotFound; }
int programFolder(char* out) {
  strcpy(out, ".");
  return 0;
}

PathKind pathKind(const char* path) {
  if (isFolder(path)) return PathKind::Folder;
  return lookUp(path) >= 0 ? PathKind::File : PathKind::Missing;
}
int followLinks(const char* path, char* out) {
  if (strlen(path) > static_cast<size_t>(kLongestPath)) return 64;
  strcpy(out, path);
  return 0;
}
int canWriteIn(const char* path) { return isFolder(path) ? 0 : kNotFound; }
void takeModeAndGroup(const char*, const char*) {}

}  // namespace osfiles

namespace memfiles {

void reset() {
  for (OpenHandle& h : folder.handles) h = OpenHandle{};
  for (int i = 0; i < kMaxFiles; ++i) {
    folder.entries[i].handles = 0;
    if (folder.entries[i].used) release(i);
  }
  folder.used = 0;
  folder.room = kDefaultRoom;
  folder.nextCreated = 0;
}

void setRoom(int64_t bytes) { folder.room = bytes < 0 ? 0 : bytes; }

bool put(const char* name, const uint8_t* bytes, int64_t count) {
  int entry = lookUp(name);
  if (entry >= 0 && strcmp(folder.entries[entry].name, name) != 0) entry = -1;
  if (entry >= 0 && folder.entries[entry].handles > 0) {
    unname(entry);
    entry = -1;
  }
  if (entry < 0) entry = create(name);
  if (entry < 0) return false;
  Entry& e = folder.entries[entry];
  truncate(e);
  if (!reserve(e, count)) return false;
  if (count > 0) memcpy(e.bytes, bytes, static_cast<size_t>(count));
  return true;
}

bool find(const char* name, const uint8_t** bytes, int64_t* count) {
  const int entry = lookUp(name);
  if (entry < 0 || !sameIgnoringCase(folder.entries[entry].name, name)) return false;
  *bytes = folder.entries[entry].bytes;
  *count = folder.entries[entry].size;
  return true;
}

namespace {

// The index-th named entry in creation order.
int entryAt(int index) {
  for (int64_t order = 0, seen = 0; order < folder.nextCreated; ++order) {
    for (int i = 0; i < kMaxFiles; ++i) {
      const Entry& e = folder.entries[i];
      if (!e.used || !e.named || e.created != order) continue;
      if (seen++ == index) return i;
    }
  }
  return -1;
}

}  // namespace

int fileCount() {
  int count = 0;
  for (const Entry& e : folder.entries) count += e.used && e.named ? 1 : 0;
  return count;
}

const char* fileName(int index) {
  const int entry = entryAt(index);
  return entry < 0 ? "" : folder.entries[entry].name;
}

int openCount() {
  int count = 0;
  for (const OpenHandle& h : folder.handles) count += h.used ? 1 : 0;
  return count;
}

bool isExecutable(const char* name) {
  const int entry = lookUp(name);
  return entry >= 0 && folder.entries[entry].executable;
}

}  // namespace memfiles
}  // namespace platform
