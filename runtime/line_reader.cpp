// Reading text lines from a file open for sequential reading.
//
// A line is the bytes up to a CR; an LF right after that CR is swallowed,
// any other byte after it is left for the next line. An LF anywhere else
// belongs to the line, and so does a CR that directly follows such an LF.
// Bytes 0 are dropped (they are invisible to that rule too). Byte 26 and
// the end of the file end a line as well; byte 26 is never consumed, so
// from there on every read sees the end. A line of more than 32767 bytes is
// failure 5.
//
// Files set to LineEnds::CrOrLf (the converter's inputs, which may have been
// saved on any system) end a line at the first CR or LF instead; an LF right
// after the ending CR belongs to it, so LF CR is two line ends. Dropped
// bytes and byte 26 are as above.
//
// The file is read a whole buffer at a time. A line that lies whole in the
// buffer and holds no dropped byte is handed out as a view into the
// buffer; any other line is put together in the file's line buffer. When a
// line uses up the buffer, the next buffer is read at once (after moving
// the line to the line buffer), so atEnd never has to read and never
// spoils the view of the line just returned.
//
// How much of a line is kept is the caller's matter, not the line rule's: a
// caller that needs only a line's start has the rest counted and let go, so
// the longest line is the same 32767 bytes on a machine whose line buffer
// is small.
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "runtime/failure.h"
#include "runtime/file_table.h"
#include "runtime/files.h"

namespace rt {

using filetable::OpenFile;

namespace {

constexpr uint8_t kCr = 13;
constexpr uint8_t kLf = 10;
constexpr uint8_t kNul = 0;
constexpr uint8_t kFileEnd = 26;
constexpr int32_t kLongestLine = kMaxTextLength;
constexpr int32_t kLineRoom = platform::kKeptLineBytes;
static_assert(kLineRoom <= kLongestLine);
static_assert(kLongestLineStart <= kLineRoom);
static_assert(kLineKeptEverywhere <= kLineRoom, "every machine keeps a line of kLineKeptEverywhere bytes");

int32_t locate(const OpenFile& f, uint8_t byte) {
  const int32_t from = f.bufferPos;
  const void* hit = memchr(f.buffer + from, byte, static_cast<size_t>(f.bufferFill - from));
  return hit == nullptr ? f.bufferFill : static_cast<int32_t>(static_cast<const uint8_t*>(hit) - f.buffer);
}

// The first byte at or after bufferPos that is not 0 (bufferFill: none).
// Padding can hold megabytes of zeros, so they are passed a machine word
// (unsigned long: 8 bytes on a 64-bit machine, 4 on a 16-bit one) at a time.
int32_t afterNulRun(const OpenFile& f) {
  using Word = unsigned long;
  constexpr int32_t kWordBytes = sizeof(Word);
  int32_t i = f.bufferPos;
  const int32_t end = f.bufferFill;
  while (i + kWordBytes <= end) {
    Word word;
    memcpy(&word, f.buffer + i, sizeof word);
    if (word != 0) break;
    i += kWordBytes;
  }
  while (i < end && f.buffer[i] == kNul) ++i;
  return i;
}

// Reads the next buffer; the current one must be used up.
void refill(OpenFile& f) {
  f.bufferOffset += f.bufferFill;
  f.bufferFill = 0;
  f.bufferPos = 0;
  if (f.sourceEnded) return;
  FileOffset got = 0;
  filetable::raiseIfFailed(platform::osfiles::read(f.handle, f.buffer, platform::kReadBufferBytes, &got));
  if (got == 0) f.sourceEnded = true;
  f.bufferFill = static_cast<int32_t>(got);
  // Searched for when first needed: runs of plain lines need none of them.
  f.nextCr = f.nextNul = f.nextEnd = f.nextLf = -1;
}

// The first CR or LF at or after bufferPos (bufferFill: none), in one pass
// over the bytes: a list's CR LF line ends would otherwise cost a search
// for each of the two bytes on every line.
int32_t locateCrOrLf(const OpenFile& f) {
  int32_t i = f.bufferPos;
  const int32_t end = f.bufferFill;
#if defined(__SSE2__)
  const __m128i cr = _mm_set1_epi8(static_cast<char>(kCr));
  const __m128i lf = _mm_set1_epi8(static_cast<char>(kLf));
  for (; i + 16 <= end; i += 16) {
    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(f.buffer + i));
    const int hits = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(chunk, cr), _mm_cmpeq_epi8(chunk, lf)));
    if (hits != 0) return i + __builtin_ctz(static_cast<unsigned>(hits));
  }
  for (; i < end; ++i) {
    if (f.buffer[i] == kCr || f.buffer[i] == kLf) return i;
  }
  return end;
#else
  // The CR, then an LF only in the bytes before it.
  const void* crAt = memchr(f.buffer + i, kCr, static_cast<size_t>(end - i));
  const int32_t crPos = crAt == nullptr ? end : static_cast<int32_t>(static_cast<const uint8_t*>(crAt) - f.buffer);
  const void* lfAt = memchr(f.buffer + i, kLf, static_cast<size_t>(crPos - i));
  return lfAt == nullptr ? crPos : static_cast<int32_t>(static_cast<const uint8_t*>(lfAt) - f.buffer);
#endif
}

// The first byte at or after bufferPos that may end the line: a CR, or for
// CrOrLf files whichever of CR and LF comes first (remembered in nextLf).
int32_t nextLineEnd(OpenFile& f) {
  if (f.lfEndsLines) {
    if (f.nextLf < f.bufferPos) f.nextLf = locateCrOrLf(f);
    return f.nextLf;
  }
  if (f.nextCr < f.bufferPos) f.nextCr = locate(f, kCr);
  return f.nextCr;
}

bool nothingLeft(OpenFile& f) {
  if (f.bufferPos == f.bufferFill) refill(f);
  return f.bufferPos == f.bufferFill || f.buffer[f.bufferPos] == kFileEnd;
}

// The line being read: `kept` bytes in f.line (at most `keepLimit`), then
// `passed` bytes counted but not kept, then the bytes
// buffer[segmentStart .. segmentEnd) not yet moved on.
struct LineParts {
  int32_t keepLimit;
  int32_t kept;
  int32_t passed;
  int32_t segmentStart;
  int32_t segmentEnd;
  bool moved;        // some bytes have been moved on (kept or passed)
  uint8_t lastMoved; // the last of them

  int32_t length() const { return kept + passed + (segmentEnd - segmentStart); }
};

LineParts startLine(const OpenFile& f, int32_t keepLimit) {
  return LineParts{keepLimit, 0, 0, f.bufferPos, f.bufferPos, false, 0};
}

void keepSegment(OpenFile& f, LineParts& line) {
  const int32_t n = line.segmentEnd - line.segmentStart;
  if (n > 0) {
    const int32_t room = line.keepLimit - line.kept;
    const int32_t keep = n < room ? n : room;
    if (keep > 0) memcpy(f.line + line.kept, f.buffer + line.segmentStart, static_cast<size_t>(keep));
    line.kept += keep;
    line.passed += n - keep;
    line.moved = true;
    line.lastMoved = f.buffer[line.segmentEnd - 1];
  }
  line.segmentStart = line.segmentEnd = f.bufferPos;
}

bool lastByteIsLf(const OpenFile& f, const LineParts& line) {
  if (line.segmentEnd > line.segmentStart) return f.buffer[line.segmentEnd - 1] == kLf;
  return line.moved && line.lastMoved == kLf;
}

// Takes the line's bytes up to the byte that ends it, leaving bufferPos on
// that byte (a CR that ends the line, or byte 26), or at the end of the file.
void collectLine(OpenFile& f, LineParts& line) {
  for (;;) {
    if (f.bufferPos == f.bufferFill) {
      keepSegment(f, line);
      refill(f);
      line.segmentStart = line.segmentEnd = 0;
      if (f.bufferFill == 0) return;
    }
    if (f.nextNul < f.bufferPos) f.nextNul = locate(f, kNul);
    if (f.nextEnd < f.bufferPos) f.nextEnd = locate(f, kFileEnd);
    int32_t stop = nextLineEnd(f);
    if (f.nextNul < stop) stop = f.nextNul;
    if (f.nextEnd < stop) stop = f.nextEnd;

    line.segmentEnd = stop;
    if (line.length() > kLongestLine) raiseFailure(kArgumentOutOfRange);
    f.bufferPos = stop;
    if (stop == f.bufferFill) continue;

    const uint8_t byte = f.buffer[stop];
    if (byte == kFileEnd) return;
    if (byte == kNul) {
      keepSegment(f, line);
      f.bufferPos = afterNulRun(f);
      line.segmentStart = line.segmentEnd = f.bufferPos;
      continue;
    }
    if (f.lfEndsLines || !lastByteIsLf(f, line)) return;  // the CR or LF that ends the line
    // A CR after an LF of the line is one of its bytes.
    ++f.bufferPos;
    line.segmentEnd = f.bufferPos;
    if (line.length() > kLongestLine) raiseFailure(kArgumentOutOfRange);
  }
}

// Consumes the ending CR and an LF right after it, or the ending LF.
void consumeLineEnd(OpenFile& f, LineParts& line) {
  if (f.bufferPos == f.bufferFill) return;
  if (f.lfEndsLines && f.buffer[f.bufferPos] == kLf) {
    ++f.bufferPos;
    return;
  }
  if (f.buffer[f.bufferPos] != kCr) return;
  ++f.bufferPos;
  if (f.bufferPos == f.bufferFill) {
    keepSegment(f, line);
    refill(f);
    line.segmentStart = line.segmentEnd = 0;
  }
  if (f.bufferPos < f.bufferFill && f.buffer[f.bufferPos] == kLf) ++f.bufferPos;
}

// Nearly every line of a list lies whole in the buffer, holds no dropped
// byte, does not end in an LF and is followed by more of the buffer: its
// view is handed out here at the cost of one search for its CR. Answers
// false, having changed nothing but the remembered CR, for any other line.
bool takePlainLine(OpenFile& f, Text& line) {
  const int32_t start = f.bufferPos;
  const int32_t cr = nextLineEnd(f);  // the LF of a CrOrLf file's line too
  // Room for the CR, an LF and one more byte, so no refill is due. A NUL or
  // byte 26 remembered before the CR, or one already passed and not yet
  // searched for again, leaves the line to the general path.
  if (cr + 2 >= f.bufferFill || f.nextNul <= cr || f.nextEnd <= cr) return false;
  if (cr - start > kLongestLine || (cr > start && f.buffer[cr - 1] == kLf)) return false;
  f.bufferPos = f.buffer[cr] == kCr && f.buffer[cr + 1] == kLf ? cr + 2 : cr + 1;
  line = Text{f.buffer + start, cr - start};
  return true;
}

// Where the run of plain lines from bufferPos ends (readPlainLines): the
// position after the CR LF of its last line, `lines` lines on. A line is
// taken only when room for its CR, LF and one more byte is left, as
// takePlainLine takes it, so no refill is due behind the view.
int32_t plainRunEnd(const OpenFile& f, uint8_t stop, int32_t& lines) {
  const uint8_t* const b = f.buffer;
  const int32_t fill = f.bufferFill;
  int32_t runEnd = f.bufferPos;
  lines = 0;
  if (runEnd >= fill || b[runEnd] == stop) return runEnd;
  int32_t lineStart = runEnd;
#if defined(__SSE2__)
  // 64 bytes at a time, a bit for each byte that may end a line or the
  // run: a byte of 26 or less, or above 127. Most are CRs; the LF after a
  // CR is passed with it, and other control bytes (tabs, form feeds) are
  // plain.
  const __m128i lowest = _mm_set1_epi8(static_cast<char>(kFileEnd));
  const auto marks = [&](int32_t at) {
    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + at));
    const __m128i low = _mm_cmpeq_epi8(_mm_min_epu8(chunk, lowest), chunk);
    return static_cast<uint64_t>(static_cast<uint32_t>(_mm_movemask_epi8(_mm_or_si128(chunk, low))));
  };
  uint64_t passed = 0;  // the block's first bit when the block before ended in a CR
  for (int32_t i = lineStart; i + 64 <= fill; i += 64) {
    uint64_t bits = (marks(i) | marks(i + 16) << 16 | marks(i + 32) << 32 | marks(i + 48) << 48) & ~passed;
    passed = 0;
    while (bits != 0) {
      const int bit = __builtin_ctzll(bits);
      const int32_t at = i + bit;
      const uint8_t byte = b[at];
      if (byte == kCr) {
        if (at + 2 >= fill || b[at + 1] != kLf || at - lineStart > kLineRoom) return runEnd;
        ++lines;
        lineStart = runEnd = at + 2;
        if (b[lineStart] == stop) return runEnd;
        if (bit == 63) {
          passed = 1;
        } else {
          bits &= ~(uint64_t{2} << bit);
        }
      } else if (byte >= 0x80 || byte == kLf || byte == kNul || byte == kFileEnd) {
        return runEnd;
      }
      bits &= bits - 1;
    }
  }
  // The line that runs into the last bytes, fewer than a block, goes on
  // byte by byte.
#endif
  for (;;) {
    int32_t at = lineStart;
    while (at < fill && b[at] != kCr && b[at] != kLf && b[at] != kNul && b[at] != kFileEnd && b[at] < 0x80) ++at;
    if (at + 2 >= fill || b[at] != kCr || b[at + 1] != kLf || at - lineStart > kLineRoom) return runEnd;
    ++lines;
    lineStart = runEnd = at + 2;
    if (b[lineStart] == stop) return runEnd;
  }
}

// The next line, of which the first `keepLimit` bytes are kept; `length`
// is the whole line's.
Text nextLine(int number, int32_t keepLimit, int32_t& length) {
  OpenFile& f = filetable::fileNumbered(number);
  if (f.mode != FileMode::SequentialRead) raiseFailure(kBadFileMode);
  Text plain;
  if (platform::kQuickPlainLines && takePlainLine(f, plain)) {
    length = plain.length;
    return plain;
  }
  if (nothingLeft(f)) raiseFailure(kInputPastEnd);

  LineParts line = startLine(f, keepLimit);
  collectLine(f, line);
  consumeLineEnd(f, line);
  if (f.bufferPos == f.bufferFill && !f.sourceEnded) {
    keepSegment(f, line);
    refill(f);
    line.segmentStart = line.segmentEnd = 0;
  }

  length = line.length();
  if (!line.moved) return Text{f.buffer + line.segmentStart, line.segmentEnd - line.segmentStart};
  keepSegment(f, line);
  return Text{f.line, line.kept};
}

}  // namespace

Text readLine(int number) {
  int32_t length = 0;
  Text line = nextLine(number, kLineRoom, length);
  // Within the text rule, but more than this machine keeps whole: the
  // text cannot be held (a line is always read whole before this is
  // decided, so a line beyond the rule is failure 5 on every machine).
  if (length > kLineRoom) raiseFailure(kOutOfTextStorage);
  return line;
}

Text readPlainLines(int number, uint8_t stop, int32_t& lines) {
  OpenFile& f = filetable::fileNumbered(number);
  if (f.mode != FileMode::SequentialRead) raiseFailure(kBadFileMode);
  lines = 0;
  if (nothingLeft(f)) return Text{f.buffer + f.bufferPos, 0};  // reads the first buffer
  const int32_t start = f.bufferPos;
  // A remembered NUL or byte 26 stays true, as the run holds none; a
  // remembered CR or LF in the run is behind the position now, so it is
  // searched for again when needed.
  f.bufferPos = plainRunEnd(f, stop, lines);
  return Text{f.buffer + start, f.bufferPos - start};
}

Text readLineStart(int number, int32_t keep) {
  if (keep < 0) keep = 0;
  if (keep > kLongestLineStart) keep = kLongestLineStart;
  int32_t length = 0;
  Text line = nextLine(number, keep, length);
  return line.length > keep ? Text{line.bytes, keep} : line;
}

Text readLineWithin(int number, int32_t longest, bool& fits) {
  if (longest < 0) longest = 0;
  if (longest > kLineKeptEverywhere) longest = kLineKeptEverywhere;
  int32_t length = 0;
  Text line = nextLine(number, longest, length);
  fits = length <= longest;
  return line.length > longest ? Text{line.bytes, longest} : line;
}

bool atEnd(int number) {
  OpenFile& f = filetable::fileNumbered(number);
  switch (f.mode) {
    case FileMode::SequentialRead:
      return nothingLeft(f);
    case FileMode::ByteAccess:
      return f.shortRead;
    case FileMode::SequentialWrite:
      break;
  }
  raiseFailure(kBadFileMode);
}

FileOffset readOffset(int number) {
  OpenFile& f = filetable::fileNumbered(number);
  if (f.mode != FileMode::SequentialRead) raiseFailure(kBadFileMode);
  return f.bufferOffset + f.bufferPos;
}

void setLineEnds(int number, LineEnds ends) {
  OpenFile& f = filetable::fileNumbered(number);
  if (f.mode != FileMode::SequentialRead) raiseFailure(kBadFileMode);
  f.lfEndsLines = ends == LineEnds::CrOrLf;
  f.nextLf = -1;
}

namespace filetable {

void dropReadAhead(OpenFile& f, FileOffset offset) {
  f.bufferOffset = offset;
  f.bufferFill = 0;
  f.bufferPos = 0;
  f.nextCr = f.nextNul = f.nextEnd = 0;
  f.nextLf = -1;
  f.sourceEnded = false;
}

}  // namespace filetable
}  // namespace rt
