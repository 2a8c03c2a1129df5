// The open files behind the file numbers (inside the runtime only).
#pragma once
#include <cstdint>

#include "platform/limits.h"
#include "platform/os_files.h"
#include "runtime/files.h"

namespace rt {
namespace filetable {

inline constexpr int32_t kBufferBytes =
    platform::kReadBufferBytes > platform::kWriteBufferBytes ? platform::kReadBufferBytes
                                                             : platform::kWriteBufferBytes;

// Kept lines for the files open for sequential reading: only those read
// lines, so a machine that reads lines from fewer files at once than it
// opens has fewer kept lines than files.
inline constexpr int kKeptLines =
    platform::kLineReadingFiles < platform::kFileNumbers ? platform::kLineReadingFiles : platform::kFileNumbers;

struct OpenFile {
  bool open;
  FileMode mode;
  platform::osfiles::Handle handle;
  char name[13];

  // Sequential reading: buffer[bufferPos .. bufferFill) is read ahead, and
  // buffer[0] is the file's byte at bufferOffset. The next CR, NUL and
  // byte 26 at or after bufferPos are remembered (bufferFill: none; below
  // bufferPos: to be searched for when next needed), so each byte is
  // searched at most once per kind.
  // Sequential writing: buffer[0 .. pending) waits to be written at
  // bufferOffset.
  FileOffset bufferOffset;
  int32_t bufferFill;
  int32_t bufferPos;
  int32_t nextCr;
  int32_t nextNul;
  int32_t nextEnd;
  // Text lines of the converter's inputs: an LF ends a line as a CR does
  // (setLineEnds); nextLf is then the next CR or LF, remembered like
  // nextCr, -1 while not searched.
  bool lfEndsLines;
  int32_t nextLf;
  bool sourceEnded;  // the last read from the system gave nothing
  int32_t pending;

  // Byte access: the offset of the next byte read or written.
  FileOffset position;
  bool shortRead;

  uint8_t buffer[kBufferBytes];
  // A line that does not lie whole in buffer: one of the kept lines while
  // the file is open for sequential reading, nullptr otherwise.
  uint8_t* line;
};

// The slot behind `number` for opening; out of range is failure 52, a
// slot in use failure 55.
OpenFile& freeSlot(int number);
// Fills a free slot with a file just opened, nothing read or written yet.
// A file for sequential reading takes a kept line; when every kept line is
// in use the handle is closed again and it is failure 67.
void takeOpened(OpenFile& f, platform::osfiles::Handle handle, FileMode mode, const char name[13]);

// The open file behind `number`; out of range or not open is failure 52.
OpenFile& fileNumbered(int number);

// Raises `code` unless it is 0.
void raiseIfFailed(int code);

// Forgets what was read ahead; reading continues at `offset`.
void dropReadAhead(OpenFile& f, FileOffset offset);

// True when a name holds `*` or `?`.
bool hasWildcard(const char* name);

}  // namespace filetable
}  // namespace rt
