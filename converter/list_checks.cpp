#include "converter/list_checks.h"

#include <cstring>

#include "converter/control_file.h"
#include "layout/layout.h"
#include "converter/state.h"
#include "runtime/files.h"

namespace converter {

int32_t utf8SequenceAt(rt::Text line, int32_t at) {
  const uint8_t lead = line[at];
  int32_t length = lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3 : lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
  if (length == 0 || at + length > line.length) return 0;
  for (int32_t i = 1; i < length; ++i) {
    if ((line[at + i] & 0xC0) != 0x80) return 0;
  }
  return length;
}

namespace {

constexpr uint8_t kBlank = ' ';

// The first byte at or after `from` above 127 (line.length: none). Nearly
// every line of a list is plain ASCII, so the bytes are looked at as a byte
// search would: four machine words at a time, then one, then the last word
// of the line read whole (overlapping what was looked at already).
int32_t nextHighByte(rt::Text line, int32_t from) {
  using Word = unsigned long;
  constexpr int32_t kWord = static_cast<int32_t>(sizeof(Word));
  constexpr Word kHighBits = static_cast<Word>(~static_cast<Word>(0)) / 255 * 128;
  const auto word = [&line](int32_t at) {
    Word w;
    memcpy(&w, line.bytes + at, sizeof w);
    return w;
  };
  const int32_t n = line.length;
  int32_t i = from;
  while (i + 4 * kWord <= n && ((word(i) | word(i + kWord) | word(i + 2 * kWord) | word(i + 3 * kWord)) & kHighBits) == 0) {
    i += 4 * kWord;
  }
  while (i + kWord <= n && (word(i) & kHighBits) == 0) i += kWord;
  if (i < n && n >= kWord && i + kWord > n && (word(n - kWord) & kHighBits) == 0) return n;
  while (i < n && line[i] < 0x80) ++i;
  return i;
}

// A character of a DOS file name.
bool nameCharacter(uint8_t c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
         c == '$' || c == '!' || c == '#' || c == '&' || c == '~';
}

constexpr int32_t kLineEndBytes = 2;  // CR LF, however the list ends its lines

// The heading's line was checked (and counted when the copy had begun): its
// form-feed line stands before it. The banner before the first heading is
// not copied.
void noteHeadingInCopy(ChecksState& c) {
  const int64_t headingLine = c.lastLineLength + kLineEndBytes;
  if (!c.copying) {
    c.copying = true;
    c.copyBytes = headingLine;
  }
  c.headingCopyOffset = c.copyBytes - headingLine;
  c.copyBytes += layout::kFormFeedLineBytes;
}

}  // namespace

void checkListEnd() { state.checks.stoppedAt = rt::readOffset(kListFile); }

void checkLine(rt::Text line) {
  ChecksState& c = state.checks;
  c.lastLineLength = line.length;
  if (c.copying) c.copyBytes += line.length + kLineEndBytes;
  for (int32_t i = nextHighByte(line, 0); i < line.length; i = nextHighByte(line, i)) {
    const int32_t length = utf8SequenceAt(line, i);
    if (length == 0) {
      ++c.otherHighBytes;
      ++i;
      continue;
    }
    if (c.utf8Sequences++ == 0) c.firstUtf8Line = state.scan.listLinesRead;
    i += length;
  }
}

void checkPlainLines(rt::Text run) {
  ChecksState& c = state.checks;
  if (c.copying) c.copyBytes += run.length;
  // The last line's length: from after the LF before it (or the run's
  // start) to its CR.
  const int32_t cr = run.length - kLineEndBytes;
  int32_t start = cr;
  while (start > 0 && run[start - 1] != layout::kLineFeed) --start;
  c.lastLineLength = cr - start;
  c.lastLineWasHeading = false;
}

void checkHeadingStart() {
  ChecksState& c = state.checks;
  const int64_t line = state.scan.listLinesRead;
  if (c.firstHeadingLine == 0) c.firstHeadingLine = line;
  noteHeadingInCopy(c);
  if (c.lastLineWasHeading && c.headingsAfterHeading++ == 0) c.firstHeadingAfterHeading = line;
  c.lastLineWasHeading = true;
}

void checkAreaName(rt::Text line, rt::Text name) {
  ChecksState& c = state.checks;
  rt::assign(c.nameLine, rt::left(line, rt::kScreenColumns));
  const int64_t headingLine = state.scan.headingLine;
  if (looksLikeFileLine(name) && c.fileLikeNames++ == 0) c.firstFileLikeName = headingLine;
  // Cut: the span is full and the line goes on right after it, or the
  // name is longer than an index entry holds.
  const int32_t afterSpan = state.header.spanStart + state.header.spanWidth - 1;  // 0-based
  const rt::Text whole = extractName(line);
  const bool goesOn = afterSpan < line.length && line[afterSpan] != kBlank && line[afterSpan - 1] != kBlank;
  if ((goesOn || whole.length > layout::kMaxNameLength) && c.cutNames++ == 0) {
    c.firstCutName = headingLine;
    rt::assign(c.firstCutNameText, name);
  }
  if (state.scan.areasIndexed == layout::kMaxAreas + 1) {
    c.firstLeftOutLine = headingLine;
    rt::assign(c.firstLeftOutName, name);
  }
}

bool looksLikeUtf8() {
  const ChecksState& c = state.checks;
  return c.utf8Sequences > 0 && c.otherHighBytes == 0;
}

// FILENAME.EXT (one to eight characters, a dot, one to three), then the end
// or a blank: the first word of a line of files.
bool looksLikeFileLine(rt::Text name) {
  int32_t i = 0;
  while (i < name.length && nameCharacter(name[i])) ++i;
  if (i < 1 || i > 8 || i >= name.length || name[i] != '.') return false;
  const int32_t dot = i++;
  while (i < name.length && nameCharacter(name[i])) ++i;
  const int32_t extension = i - dot - 1;
  return extension >= 1 && extension <= 3 && (i == name.length || name[i] == kBlank);
}

}  // namespace converter
