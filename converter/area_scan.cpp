#include "converter/area_scan.h"

#include "converter/control_file.h"
#include "converter/exit_status.h"
#include "converter/list_checks.h"
#include "converter/places.h"
#include "converter/progress_rows.h"
#include "converter/progress_screen.h"
#include "converter/screen_moments.h"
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

bool screens() { return run().screens; }

// Where the list copy goes: its scratch file, or the output's copy region.
// Answers 0 when nothing is written (the scan alone).
int copyFileNumber() {
  switch (run().way) {
    case OutputWay::ScratchFiles: return kListScratch;
    case OutputWay::OnePass: return kAssemblyOutput;
    case OutputWay::ScanOnly: break;
  }
  return 0;
}

// One line of the area index: to its scratch file, or kept in memory for
// the assembly (counted whole, kept as far as region 2 holds it).
void writeIndexLine(rt::Text line) {
  if (run().way == OutputWay::ScratchFiles) {
    rt::writeText(kIndexScratch, line, true);
    return;
  }
  IndexState& index = state.index;
  const uint8_t lineEnd[2] = {layout::kCarriageReturn, layout::kLineFeed};
  for (int32_t i = 0; i < line.length + 2; ++i) {
    const uint8_t byte = i < line.length ? line[i] : lineEnd[i - line.length];
    if (index.length < layout::kIndexRegionBytes) index.bytes[index.length] = byte;
    ++index.length;
  }
}

void writeIndexNumber(int64_t value) {
  RowBuffer& line = state.scratch.screenLine;
  line.clear();
  rt::appendPlainNumber(line, value);
  writeIndexLine(line.view());
}

void writeFormFeedLine() {
  const int copyFile = state.scan.copyFile;
  if (copyFile == 0) return;
  rt::writeBytes(copyFile, reinterpret_cast<const uint8_t*>(layout::kFormFeedLine), layout::kFormFeedLineBytes);
}

void copyLine(rt::Text line) {
  const int copyFile = state.scan.copyFile;
  if (copyFile != 0) rt::writeText(copyFile, line, true);
}

void copyLines(rt::Text lines) {
  const int copyFile = state.scan.copyFile;
  if (copyFile != 0) rt::writeBytes(copyFile, lines.bytes, lines.length);
}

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

// The scan's outputs: the two scratch files, or the output itself with its
// writing placed at the copy region (the regions in front are written when
// the scan is done and their sizes are known).
void openScanOutputs() {
  state.scan.copyFile = copyFileNumber();
  switch (run().way) {
    case OutputWay::ScratchFiles:
      state.outcome.step = Step::ScratchFiles;
      createIndexScratch(kIndexScratch);
      createListScratch(kListScratch);
      return;
    case OutputWay::OnePass:
      state.outcome.step = Step::Output;
      createOutputScratch(kAssemblyOutput);
      rt::seekByte(kAssemblyOutput, layout::kListOffset + 1);
      return;
    case OutputWay::ScanOnly:
      return;
  }
}

void drawScanTexts() {
  rt::setColour(colour::kYellow, colour::kBlue);
  rt::setCursor(23, kFirstTextColumn);
  rt::formatWithPattern(rt::lit("Converting & to ALLFILES.EXE"), rt::FormatItem::txt(shortListName()));
  rt::setCursor(kStepRow, kFirstTextColumn);
  rt::writeText(rt::lit("STEP 1/4"));
  rt::setColour(colour::kLightGreen, colour::kBlue);
  rt::setCursor(23, 65);
  rt::writeText(rt::lit("<ESC> to quit."));
  showSearchingLine(shortListName());
}

void setUpScan() {
  if (screens()) drawProgressFrame();
  state.outcome.step = Step::List;
  // Scratch files beside the list by name only where the list is named so.
  if (run().way == OutputWay::ScratchFiles && run().list.kind == PlaceKind::Name) refuseScratchNameAsList();
  openList(kListFile);
  rt::setLineEnds(kListFile, rt::LineEnds::CrOrLf);  // lists saved on any system
  state.scan.listLength = rt::fileLength(kListFile);
  openScanOutputs();
  writeIndexNumber(state.header.leadLineNumber);
  if (screens()) drawScanTexts();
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

// After an abort or a refusal: the scratch files are deleted, or the
// half-written output is removed.
void deleteScanOutputs() {
  rt::closeAllFiles();
  if (run().way == OutputWay::ScratchFiles) {
    deleteIndexScratch();
    deleteListScratch();
  }
  discardOutputScratch();
}

[[noreturn]] void abortScan() {
  reachScreenMoment(ScreenMoment::EscAborted);
  deleteScanOutputs();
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
    if (run().checks) checkLine(line);
    copyLine(line);
  }
  if (listAtEnd()) return false;

  int64_t position = layout::positionValue(rt::readPosition(kListFile));
  if (position > layout::kLargestPositionValue) rt::raiseFailure(kListTooLarge);
  writeIndexNumber(position);
  rt::Text name = rt::left(extractName(line), layout::kMaxNameLength);
  rt::assign(s.lastAreaName, name);
  ++s.nameGeneration;
  writeIndexLine(name);
  ++s.areasIndexed;
  if (run().checks) checkAreaName(line, name);
  if (run().events.areaIndexed != nullptr) run().events.areaIndexed(s.areasIndexed, s.headingLine, name);
  return true;
}

// Without screens (no counter to show line by line, no Esc to look for),
// the lines up to the next one that may start a heading, with CR LF line
// ends and nothing the copy changes, are read, checked and copied as one
// run: nearly all of a list, at the speed of a byte search.
void copyPlainRun(uint8_t headingStart) {
  ScanState& s = state.scan;
  int32_t count = 0;
  s.reading = true;
  const rt::Text lines = rt::readPlainLines(kListFile, headingStart, count);
  s.reading = false;
  if (count == 0) return;
  s.listLinesRead += count;
  s.lineCounter += count;
  if (run().events.linesRead != nullptr) run().events.linesRead(count);
  if (run().checks) checkPlainLines(lines);
  copyLines(lines);
}

[[noreturn]] void refuseList() {
  if (screens()) {
    rt::setColour(colour::kLightGrey, colour::kBlack);
    rt::clearScreen();
    writeEmptyLine();
    writeEmptyLine();
    rt::writeText(rt::lit("This list-format is not the one stated in LSTWRAP.CTL."), true);
    rt::writeText(rt::lit("Please add the header to the controlfile!"), true);
    writeEmptyLine();
  }
  deleteScanOutputs();
  state.outcome.cause = Cause::NoHeading;
  rt::endProgram(kStatusFailed);
}

void finishScan() {
  if (run().checks) checkListEnd();
  ScanState& s = state.scan;
  writeIndexLine(rt::lit(layout::kEndMarker));
  if (s.copyFile != 0) {
    const int64_t before = s.copyFile == kAssemblyOutput ? layout::kListOffset : 0;
    state.assembly.listCopyLength = rt::fileLength(s.copyFile) - before;
  }
  if (run().way == OutputWay::ScratchFiles) {
    state.outcome.step = Step::ScratchFiles;
    // Closed one by one: closing writes what is still pending, and a scratch
    // file that could not be written whole must end the run here.
    rt::closeFile(kIndexScratch);
    rt::closeFile(kListScratch);
  }
  // The output stays open for the regions in front.
  rt::closeFile(kListFile);
  if (s.areaCounter == 1) refuseList();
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
  const rt::Text leadLine = state.header.leadLine;
  const bool onScreen = screens();
  const bool checks = run().checks;
  void (*const linesRead)(int32_t) = run().events.linesRead;
  // No plain line starts with the lead line's first byte, so none is a heading.
  const uint8_t headingStart = leadLine.length > 0 ? leadLine[0] : 0;
  for (;;) {
    if (onScreen && escPressed()) abortScan();
    if (!onScreen && s.copyingStarted) copyPlainRun(headingStart);
    if (listAtEnd()) break;
    rt::Text line = readListLine();
    ++s.lineCounter;
    if (onScreen) showProgress();
    if (linesRead != nullptr) linesRead(1);
    if (checks) checkLine(line);
    if (!s.copyingStarted) {
      // Everything before the first line that holds the whole lead line is
      // the list's banner, which the copy leaves out.
      if (!rt::startsWith(line, leadLine)) continue;
      s.copyingStarted = true;
    }
    if (startsHeading(line, leadLine)) {
      if (checks) checkHeadingStart();
      if (!copyHeading(line)) break;
    } else {
      if (checks) state.checks.lastLineWasHeading = false;
      copyLine(line);
    }
  }
  finishScan();
}

}  // namespace converter
