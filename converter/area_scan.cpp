#include "converter/area_scan.h"

#include "converter/control_file.h"
#include "converter/exit_status.h"
#include "converter/list_checks.h"
#include "converter/places.h"
#include "converter/progress_rows.h"
#include "converter/progress_screen.h"
#include "converter/screen_texts.h"
#include "converter/state.h"
#include "runtime/console.h"
#include "runtime/failure.h"
#include "runtime/files.h"
#include "runtime/format.h"
#include "runtime/numbers.h"
#include "runtime/program.h"

namespace converter {

namespace {

constexpr uint8_t kEsc = 27;
constexpr int32_t kShortNameLength = 13;
constexpr int32_t kShortestHeadingPrefix = 3;

// The list's name on screen: its last 13 characters, trailing blanks too.
rt::Text shortListName() { return rt::right(state.command.listName, kShortNameLength); }

void writeIndexNumber(int64_t value) {
  RowBuffer& line = state.scratch.screenLine;
  line.clear();
  rt::appendPlainNumber(line, value);
  rt::writeText(kIndexScratch, line.view(), true);
}

void writeFormFeedLine() {
  rt::writeBytes(kListScratch, reinterpret_cast<const uint8_t*>(layout::kFormFeedLine),
                 layout::kFormFeedLineBytes);
}

void copyLine(rt::Text line) { rt::writeText(kListScratch, line, true); }

// The run empties, writes and deletes its scratch files by name (ignoring
// letter case), so a list under one of those names would be lost.
void refuseScratchNameAsList() {
  char name[13];
  rt::normalizeFileName(state.command.listName, name);
  rt::Text listFile = rt::cstr(name);
  const rt::Text scratchNames[] = {rt::lit(layout::kIndexScratchName), rt::lit(layout::kListScratchName),
                                   rt::lit(layout::kOutputScratchName)};
  for (rt::Text scratch : scratchNames) {
    if (rt::equal(listFile, scratch)) rt::raiseFailure(kListIsScratchFile);
  }
}

void setUpScan() {
  drawProgressFrame();
  state.outcome.step = Step::List;
  // The operator's command keeps its scratch files in a folder of their own.
  if (!usingPaths()) refuseScratchNameAsList();
  openList(kListFile);
  rt::setLineEnds(kListFile, rt::LineEnds::CrOrLf);  // lists saved on any system
  state.scan.listLength = rt::fileLength(kListFile);
  state.outcome.step = Step::ScratchFiles;
  createIndexScratch(kIndexScratch);
  createListScratch(kListScratch);
  writeIndexNumber(state.header.leadLineNumber);

  rt::setColour(colour::kYellow, colour::kBlue);
  rt::setCursor(23, kFirstTextColumn);
  rt::formatWithPattern(rt::lit("Converting & to ALLFILES.EXE"), rt::FormatItem::txt(shortListName()));
  rt::setCursor(kStepRow, kFirstTextColumn);
  rt::writeText(rt::lit("STEP 1/4"));
  rt::setColour(colour::kLightGreen, colour::kBlue);
  rt::setCursor(23, 65);
  rt::writeText(rt::lit("<ESC> to quit."));

  showSearchingLine(shortListName());
  writeFormFeedLine();
  state.outcome.step = Step::Scan;
}

// A line of the list; the reason line tells reading from writing apart.
rt::Text readListLine() {
  ScanState& s = state.scan;
  s.reading = true;
  rt::Text line = rt::readLine(kListFile);
  s.reading = false;
  ++s.listLinesRead;
  return line;
}

bool listAtEnd() {
  state.scan.reading = true;
  bool end = rt::atEnd(kListFile);
  state.scan.reading = false;
  return end;
}

bool escPressed() {
  return rt::readKeyCode(rt::KeyRead::Poll) == kEsc;
}

void deleteScratchFiles() {
  deleteIndexScratch();
  deleteListScratch();
}

[[noreturn]] void abortScan() {
  rt::closeAllFiles();
  deleteScratchFiles();
  rt::setColour(colour::kLightGrey, colour::kBlack);
  rt::clearScreen();
  rt::writeText(rt::lit("User aborted convertion !"), true);
  state.outcome.cause = Cause::Aborted;
  rt::endProgram(kStatusFailed);
}

// Whole per cent of the list read, by its read position in 128-byte units:
// it runs ahead of the true share, up to past 100 at the end of a short list.
// It changes only with the read position, once in 128 bytes, so the
// division is done then. (A list that was empty when opened and grew since
// still gets a number.)
int64_t percentRead() {
  ScanState& s = state.scan;
  int64_t position = rt::readPosition(kListFile);
  if (position != s.percentPosition) {
    int64_t length = s.listLength > 0 ? s.listLength : 1;
    s.percentPosition = position;
    s.percent = 100 * layout::kPositionUnit * position / length;
  }
  return s.percent;
}

void showProgress() {
  const ScanState& s = state.scan;
  showScanProgress(s.lineCounter, percentRead(), s.areaCounter - 1, s.lastAreaName.view(),
                   s.nameGeneration);
}

// The heading starting with `line` (already read): its form-feed line, its
// lines up to the one that gives the name, and its index pair. False when
// the list ended before the name's line was followed by anything.
bool copyHeading(rt::Text line) {
  ScanState& s = state.scan;
  ++s.areaCounter;
  s.headingLine = s.listLinesRead;
  writeFormFeedLine();
  copyLine(line);
  if (listAtEnd()) return false;
  // The name stands A - 1 lines into the heading (in its first line for A of
  // 1 or 2). These lines must be there: the end of the list here is a
  // failure like any other read past the end.
  for (int i = 2; i < state.header.spanLineNumber; ++i) {
    line = readListLine();
    if (state.checks.enabled) checkLine(line);
    copyLine(line);
  }
  if (listAtEnd()) return false;

  int64_t position = layout::positionValue(rt::readPosition(kListFile));
  if (position > layout::kLargestPositionValue) rt::raiseFailure(kListTooLarge);
  writeIndexNumber(position);
  rt::Text name = rt::left(extractName(line), layout::kMaxNameLength);
  rt::assign(s.lastAreaName, name);
  ++s.nameGeneration;
  rt::writeText(kIndexScratch, name, true);
  ++s.areasIndexed;
  if (state.checks.enabled) checkAreaName(line, name);
  if (state.events.areaIndexed != nullptr) state.events.areaIndexed(s.areasIndexed, s.headingLine, name);
  return true;
}

[[noreturn]] void refuseList() {
  rt::setColour(colour::kLightGrey, colour::kBlack);
  rt::clearScreen();
  writeEmptyLine();
  writeEmptyLine();
  rt::writeText(rt::lit("This list-format is not the one stated in LSTWRAP.CTL."), true);
  rt::writeText(rt::lit("Please add the header to the controlfile!"), true);
  writeEmptyLine();
  rt::closeAllFiles();
  deleteScratchFiles();
  state.outcome.cause = Cause::NoHeading;
  rt::endProgram(kStatusFailed);
}

void finishScan() {
  state.outcome.step = Step::ScratchFiles;
  rt::writeText(kIndexScratch, rt::lit(layout::kEndMarker), true);
  // Closed one by one: closing writes what is still pending, and a scratch
  // file that could not be written whole must end the run here.
  rt::closeFile(kIndexScratch);
  rt::closeFile(kListScratch);
  rt::closeAllFiles();
  if (state.scan.areaCounter == 1) refuseList();
}

}  // namespace

bool startsHeading(rt::Text line, rt::Text leadLine) {
  int32_t n = line.length < leadLine.length ? line.length : leadLine.length;
  if (n < kShortestHeadingPrefix || line[0] != leadLine[0]) return false;  // most lines end here
  return rt::equal(rt::left(line, n), rt::left(leadLine, n));
}

void scanAreas() {
  setUpScan();
  ScanState& s = state.scan;
  rt::Text leadLine = state.header.leadLine;
  for (;;) {
    if (escPressed()) abortScan();
    if (listAtEnd()) break;
    rt::Text line = readListLine();
    ++s.lineCounter;
    showProgress();
    if (state.events.lineRead != nullptr) state.events.lineRead();
    if (state.checks.enabled) checkLine(line);
    if (!s.copyingStarted) {
      // Everything before the first line that holds the whole lead line is
      // the list's banner, which the copy leaves out.
      if (!rt::startsWith(line, leadLine)) continue;
      s.copyingStarted = true;
    }
    if (startsHeading(line, leadLine)) {
      if (state.checks.enabled) checkHeadingStart();
      if (!copyHeading(line)) break;
    } else {
      if (state.checks.enabled) state.checks.lastLineWasHeading = false;
      copyLine(line);
    }
  }
  finishScan();
}

}  // namespace converter
