#include "lstwrap/area_warnings.h"

#include "converter/places.h"
#include "converter/state.h"
#include "layout/layout.h"
#include "lstwrap/warning_line.h"
#include "runtime/files.h"

namespace lstwrap {

namespace {

using converter::state;
using Name = rt::TextBuffer<layout::kMaxNameLength>;

// The viewer keeps an area's first 1500 lines.
constexpr int64_t kLinesShown = 1500;
constexpr uint8_t kFileEnd = 26;

// A heading the menu shows, where the viewer's search meets it.
struct KnownHeading {
  int64_t fileOffset;  // of its form-feed line in ALLFILES.EXE
  int64_t line;        // its first line in the list
  rt::TextBuffer<rt::kScreenColumns> nameLine;
  Name name;
};

struct Finding {
  int64_t count;
  int64_t line;
  int64_t size;  // lines of a long area
  Name name;
  Name earlier;  // the area a name is taken for
  int64_t earlierLine;
};

struct AreaWarnings {
  KnownHeading headings[layout::kMaxAreas];
  int32_t known;
  int64_t lastHeadingLine;
  Name lastName;
  Finding longAreas;
  Finding mistaken;
  Finding shortNames;
  int64_t unreadBytes;  // after a Ctrl-Z, 0 when none
  int64_t unreadLines;
  int64_t ctrlZLine;
};

AreaWarnings found;

void note(Finding& f, int64_t line, rt::Text name) {
  if (f.count++ > 0) return;
  f.line = line;
  rt::assign(f.name, name);
}

void noteLength(int64_t headingLine, rt::Text name, int64_t lines) {
  if (lines <= kLinesShown) return;
  if (found.longAreas.count == 0) found.longAreas.size = lines;
  note(found.longAreas, headingLine, name);
}

// The viewer looks for an area from 1500 bytes before its position value
// and opens the first heading after that point whose name line holds the
// name: an earlier heading there that holds it wins.
void checkReach(int64_t headingLine, rt::Text indexName) {
  const rt::Text name = rt::trim(indexName);  // as the viewer looks for it
  const int64_t position = layout::positionValue(rt::readPosition(converter::kListFile));
  const int64_t searchStart = position - layout::kSearchBackOff - 1;  // the byte counted from 1
  if (name.length == 0) return;  // told as a short name
  for (int32_t i = 0; i < found.known; ++i) {
    const KnownHeading& h = found.headings[i];
    if (h.fileOffset < searchStart || !rt::contains(h.nameLine.view(), name)) continue;
    if (found.mistaken.count == 0) {
      rt::assign(found.mistaken.earlier, h.name.view());
      found.mistaken.earlierLine = h.line;
    }
    note(found.mistaken, headingLine, indexName);
    return;
  }
}

void remember(int64_t headingLine, rt::Text name) {
  if (found.known == layout::kMaxAreas) return;
  KnownHeading& h = found.headings[found.known++];
  h.fileOffset = layout::kListOffset + layout::kFormFeedLineBytes + state.checks.headingCopyOffset;
  h.line = headingLine;
  rt::assign(h.nameLine, state.checks.nameLine.view());
  rt::assign(h.name, name);
}

// The bytes after the Ctrl-Z that ended the scan: counted, with their
// lines, unless they are only filling (more Ctrl-Z, NUL, line ends).
void countUnread() {
  constexpr int kRestFile = converter::kListFile;
  const int64_t at = state.checks.stoppedAt;  // the Ctrl-Z's offset
  const int64_t length = state.scan.listLength;
  if (at >= length) return;
  state.outcome.step = converter::Step::List;  // a failure here is the list's
  rt::openExistingPathForBytes(kRestFile, converter::listShown());
  uint8_t* chunk = state.assembly.chunk;
  bool atLineStart = true;
  if (at > 0) {
    rt::seekByte(kRestFile, at);  // counted from 1: the byte before the Ctrl-Z
    rt::readBlock(kRestFile, chunk, 1);
    atLineStart = chunk[0] == '\r' || chunk[0] == '\n';
  }
  rt::seekByte(kRestFile, at + 2);  // past the Ctrl-Z
  bool anything = false;
  bool lineOpen = false;
  bool afterCr = false;
  int64_t lines = 0;
  for (int32_t got; (got = rt::readBlock(kRestFile, chunk, converter::kChunkBytes)) > 0;) {
    for (int32_t i = 0; i < got; ++i) {
      const uint8_t b = chunk[i];
      const bool lineEnd = b == '\r' || (b == '\n' && !afterCr);
      afterCr = b == '\r';
      if (lineEnd) {
        ++lines;
        lineOpen = false;
      } else if (b != '\n' && b != 0 && b != kFileEnd) {
        anything = true;
        lineOpen = true;
      }
    }
  }
  rt::closeFile(kRestFile);
  if (!anything) return;
  found.unreadBytes = length - at - 1;
  found.unreadLines = lines + (lineOpen ? 1 : 0);
  found.ctrlZLine = state.scan.listLinesRead + (atLineStart ? 1 : 0);
}

}  // namespace

void noteArea(int64_t number, int64_t headingLine, rt::Text name) {
  if (found.lastHeadingLine > 0) noteLength(found.lastHeadingLine, found.lastName.view(), headingLine - found.lastHeadingLine);
  found.lastHeadingLine = headingLine;
  rt::assign(found.lastName, name);
  if (name.length <= 1) note(found.shortNames, headingLine, name);
  if (number > layout::kMaxAreas) return;  // not in the menu
  checkReach(headingLine, name);
  remember(headingLine, name);
}

void noteScanEnd() {
  if (found.lastHeadingLine > 0) {
    noteLength(found.lastHeadingLine, found.lastName.view(), state.scan.listLinesRead - found.lastHeadingLine + 1);
  }
  countUnread();
}

void writeAreaWarnings() {
  if (found.unreadBytes > 0) {
    warningStart(found.ctrlZLine);
    say("a Ctrl-Z (byte 26) ends the list here: the ");
    number(found.unreadBytes);
    say(" bytes after it (");
    number(found.unreadLines);
    say(found.unreadLines == 1 ? " line" : " lines");
    say(") are not read, and callers do not see them; remove the byte (tr -d '\\032')");
    warn();
  }
  if (found.longAreas.count > 0) {
    warningStart(found.longAreas.line);
    say("area ");
    quoted(found.longAreas.name.view());
    say(" has ");
    number(found.longAreas.size);
    say(" lines, but callers see the first 1500");
    if (found.longAreas.count > 1) {
      say(" (");
      number(found.longAreas.count);
      say(" areas are that long, this the first)");
    }
    say("; split it into smaller areas");
    warn();
  }
  if (found.mistaken.count > 0) {
    warningStart(found.mistaken.line);
    say("callers who choose area ");
    quoted(found.mistaken.name.view());
    say(" see the earlier area ");
    quoted(found.mistaken.earlier.view());
    say(" (line ");
    number(found.mistaken.earlierLine);
    say("), whose heading holds the same name");
    if (found.mistaken.count > 1) {
      say(" (");
      number(found.mistaken.count);
      say(" such names, this the first)");
    }
    say("; give the later area a name that no heading before it holds");
    warn();
  }
  if (found.shortNames.count > 0) {
    warningStart(found.shortNames.line);
    number(found.shortNames.count);
    say(found.shortNames.count == 1 ? " area name is" : " area names are");
    say(" empty or one character long, the first in the heading here (");
    quoted(found.shortNames.name.view());
    say("); check that the run of @ in the control file stands where the names do");
    warn();
  }
}

void resetAreaWarnings() {
  found.known = 0;
  found.lastHeadingLine = 0;
  found.lastName.clear();
  found.longAreas = found.mistaken = found.shortNames = Finding{};
  found.unreadBytes = found.unreadLines = found.ctrlZLine = 0;
}

}  // namespace lstwrap
