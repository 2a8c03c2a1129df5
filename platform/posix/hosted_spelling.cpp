// How a POSIX system spells what the converter programs name: paths with
// '/' and /dev/null, and a line redrawn in place on a terminal with a
// carriage return and the erase-to-end-of-line sequence. Apart from
// os_files.cpp so that the memory side, which stands in for that, keeps it.
#include "platform/hosted.h"
#include "platform/posix/line_in_place.h"

namespace platform {
namespace osfiles {

char folderSeparator() { return '/'; }

const char* discardPath() { return "/dev/null"; }

}  // namespace osfiles

namespace process {

namespace {

constexpr uint8_t kLineStart[] = {'\r'};
constexpr uint8_t kEraseRest[] = {27, '[', 'K'};

}  // namespace

// Noted before the line is written: a signal that comes while it is being
// written, or right after, still finds it noted and erases it before its own
// line (erasing a line not yet whole does no harm).
void writeStreamInPlace(Stream stream, const uint8_t* bytes, int64_t count) {
  if (stream == Stream::Error) noteErrorLineInPlace(true);
  writeStream(stream, kLineStart, sizeof kLineStart);
  writeStream(stream, bytes, count);
  writeStream(stream, kEraseRest, sizeof kEraseRest);
}

void eraseStreamLine(Stream stream) {
  writeStream(stream, kLineStart, sizeof kLineStart);
  writeStream(stream, kEraseRest, sizeof kEraseRest);
  if (stream == Stream::Error) noteErrorLineInPlace(false);
}

}  // namespace process
}  // namespace platform
