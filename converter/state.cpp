#include "converter/state.h"

namespace converter {

ConverterState state;

namespace {

// Only lengths, flags and views are cleared: the buffers' bytes are never
// read beyond their lengths, and leaving them alone keeps a reset cheap.
void resetCommand(CommandState& c) {
  c.commandText.clear();
  c.listName = rt::Text{};
  c.languageSwitch = rt::Text{};
  c.viewerFileName = rt::Text{};
  c.messageFileName = rt::Text{};
}

void resetHeader(HeaderState& h) {
  h.leadLineText.clear();
  h.lineCount = 0;
  h.blockStarted = false;
  h.linesRead = 0;
  h.blockLine = 0;
  h.leadFileLine = 0;
  h.leadLineNumber = 0;
  h.spanLineNumber = 0;
  h.spanStart = 0;
  h.spanWidth = 0;
  h.leadLine = rt::Text{};
}

void resetScan(ScanState& s) {
  s.areaCounter = 1;
  s.lineCounter = 0;
  s.copyingStarted = false;
  s.lastAreaName.clear();
  s.nameGeneration = 0;
  s.listLength = 0;
  s.percentPosition = -1;
  s.percent = 0;
  s.listLinesRead = 0;
  s.headingLine = 0;
  s.areasIndexed = 0;
  s.reading = false;
  s.copyFile = 0;
}

void resetChecks(ChecksState& c) {
  c.firstHeadingLine = 0;
  c.lastLineWasHeading = false;
  c.headingsAfterHeading = c.firstHeadingAfterHeading = 0;
  c.fileLikeNames = c.firstFileLikeName = 0;
  c.cutNames = c.firstCutName = 0;
  c.firstCutNameText.clear();
  c.firstLeftOutName.clear();
  c.firstLeftOutLine = 0;
  c.utf8Sequences = c.otherHighBytes = c.firstUtf8Line = 0;
  c.copying = false;
  c.lastLineLength = 0;
  c.copyBytes = c.headingCopyOffset = c.stoppedAt = 0;
  c.nameLine.clear();
}

void resetRows(ProgressRowsState& r) {
  r.searchingRow.clear();
  r.searchingValid = false;
  r.searchingLine = 0;
  r.searchingPercent = 0;
  r.searchingLastDigit = 0;
  r.countValid = false;
  r.countShown = 0;
  r.countEndRow = r.countEndColumn = 1;
  r.nameShown = -1;  // no name shown yet, not even the empty one
  r.nameEndRow = r.nameEndColumn = 1;
  r.nameActs = false;
}

}  // namespace

void resetConverterState() {
  resetCommand(state.command);
  resetHeader(state.header);
  resetScan(state.scan);
  resetRows(state.rows);
  resetChecks(state.checks);
  state.outcome = OutcomeState{Cause::None, Step::Start, 0, 0};
  state.run = screenRun(rt::Text{}, rt::Text{});  // LSTWRAP's, until the phases are given theirs
  state.index.length = 0;
  state.assembly.outputCreated = false;
  state.assembly.inputLength = 0;
  state.assembly.listCopyLength = 0;
}

}  // namespace converter
