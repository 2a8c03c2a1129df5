/*
 * Reads the control file ahead of the converter, notes what would be taken otherwise than it
 * looks, and later words that as warnings. checkControlFile fills the shared record `found`,
 * noteSpanLine adds the line the converter settled on, and writeControlWarnings turns the record
 * into messages. The order matters: noteSpanLine looks up block lines that the first step stored
 * and needs the converter's header state, so it comes after both.
 */
#include "lstwrap/control_warnings.h"

#include "converter/list_checks.h"
#include "converter/places.h"
#include "converter/state.h"
#include "layout/layout.h"
#include "lstwrap/state.h"
#include "lstwrap/warning_line.h"
#include "runtime/files.h"
#include "runtime/folders.h"

namespace lstwrap {

namespace {

using converter::state;
using Line = rt::TextBuffer<rt::kScreenColumns>;

// Line numbers count from 1, so 0 in a line field means nothing was found.
struct ControlWarnings {
  int64_t utf8Sequences;
  int64_t otherHighBytes;
  int64_t firstUtf8Line;
  int64_t wrongCaseLine;  // the first BEGINHEAD or ENDHEAD in other letter case
  Line wrongCase;
  bool blockUnended;
  int64_t blockLine;
  int64_t spanFileLine;
  Line blockText[layout::kMaxHeaderLines];  // the block's lines as this reading took them
  Line spanLine;
};

ControlWarnings found;

const rt::Text kBegin = rt::lit("BEGINHEAD");
const rt::Text kEnd = rt::lit("ENDHEAD");

uint8_t upper(uint8_t c) { return c >= 'a' && c <= 'z' ? static_cast<uint8_t>(c - 'a' + 'A') : c; }

bool sameIgnoringCase(rt::Text a, rt::Text b) {
  if (a.length != b.length) return false;
  for (int32_t i = 0; i < a.length; ++i) {
    if (upper(a[i]) != upper(b[i])) return false;
  }
  return true;
}

// A marker the converter passes by only for its letter case.
bool markerInOtherCase(rt::Text line) {
  const rt::Text word = rt::trim(line);
  if (sameIgnoringCase(word, kEnd)) return !rt::equal(line, kEnd);
  // Cut to at most nine bytes, since BEGINHEAD need only open the line; a shorter word keeps its
  // length and fails the comparison.
  const rt::Text start = rt::left(word, word.length < kBegin.length ? word.length : kBegin.length);
  return sameIgnoringCase(start, kBegin) && !rt::startsWith(line, kBegin);
}

void countUtf8(rt::Text line, int64_t lineNumber) {
  for (int32_t i = 0; i < line.length; ++i) {
    if (line[i] < 0x80) continue;
    const int32_t length = converter::utf8SequenceAt(line, i);
    if (length == 0) {
      ++found.otherHighBytes;
      continue;
    }
    if (found.utf8Sequences++ == 0) found.firstUtf8Line = lineNumber;
    // The loop adds the last step: a three-byte sequence at index 4 moves i to 6 here and to 7
    // next.
    i += length - 1;
  }
}

}  // namespace

void checkControlFile() {
  constexpr int kControlCheckFile = converter::kControlFile;
  if (rt::pathKind(command.control) != rt::PathKind::File) return;
  // A failure while reading is the control file's, as the converter's own
  // reading would tell it.
  state.outcome.step = converter::Step::ControlFile;
  converter::openControlFile(kControlCheckFile);
  rt::setLineEnds(kControlCheckFile, rt::LineEnds::CrOrLf);
  int64_t lineNumber = 0;
  int32_t blockLines = -1;  // lines taken into the block, -1 before BEGINHEAD
  bool ended = false;
  while (!rt::atEnd(kControlCheckFile)) {
    const rt::Text line = rt::readLine(kControlCheckFile);
    ++lineNumber;
    countUtf8(line, lineNumber);
    if (found.wrongCaseLine == 0 && markerInOtherCase(line)) {
      found.wrongCaseLine = lineNumber;
      rt::assign(found.wrongCase, rt::left(rt::trim(line), rt::kScreenColumns));
    }
    if (blockLines >= 0) {
      if (rt::equal(line, kEnd)) {
        ended = true;
        break;
      }
      // The tenth line is still stored, an eleventh ends the reading; an ENDHEAD in eleventh place
      // was caught above and closes the block. Testing before the store keeps the index within
      // blockText.
      if (++blockLines > layout::kMaxHeaderLines) break;
      rt::assign(found.blockText[blockLines - 1], rt::left(line, rt::kScreenColumns));
    } else if (rt::startsWith(line, kBegin)) {
      blockLines = 0;
      found.blockLine = lineNumber;
    }
  }
  // True when the loop ended at the eleventh line or the file's end with a block open; without a
  // BEGINHEAD, blockLines is still -1 and this stays false.
  found.blockUnended = blockLines >= 0 && !ended;
  rt::closeFile(kControlCheckFile);
}

void noteSpanLine() {
  const converter::HeaderState& h = state.header;
  if (h.spanLineNumber == 0) return;
  found.spanFileLine = h.blockLine + h.spanLineNumber;
  rt::assign(found.spanLine, found.blockText[h.spanLineNumber - 1].view());
}

void writeControlWarnings() {
  const rt::Text control = converter::controlFileShown();
  if (found.wrongCaseLine > 0) {
    warningStartIn(control, found.wrongCaseLine);
    quoted(found.wrongCase.view());
    say(" is taken for no marker: letter case matters, so write BEGINHEAD and ENDHEAD in capitals at the "
        "line's start");
    warn();
  }
  if (found.blockUnended) {
    warningStartIn(control, found.blockLine);
    say("the header block has no ENDHEAD line, so it takes the 10 lines after BEGINHEAD or up to the file's end");
    if (found.spanFileLine > 0) {
      say(", and line ");
      number(found.spanFileLine);
      say(" (");
      quoted(found.spanLine.view());
      say(") became the line that marks the name");
    }
    say("; end the block with a line ENDHEAD");
    warn();
  }
  // A single high byte outside a sequence suggests code page text in which some bytes merely
  // resemble UTF-8, so that count must be zero.
  if (found.utf8Sequences > 0 && found.otherHighBytes == 0) {
    warningStartIn(control, found.firstUtf8Line);
    say("the control file looks like UTF-8, but the list's headings are matched in code page 437; convert it "
        "first (iconv -f UTF-8 -t CP437)");
    warn();
  }
}

void resetControlWarnings() { found = ControlWarnings{}; }

}  // namespace lstwrap
