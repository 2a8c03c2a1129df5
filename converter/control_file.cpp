#include "converter/control_file.h"

#include "converter/exit_status.h"
#include "converter/places.h"
#include "converter/screen_texts.h"
#include "converter/state.h"
#include "runtime/console.h"
#include "runtime/files.h"
#include "runtime/program.h"

namespace converter {

namespace {

constexpr uint8_t kNameMark = '@';

// The "@" run of a span line: where it starts and how wide it is.
void measureNameSpan(rt::Text spanLine) {
  HeaderState& h = state.header;
  h.spanStart = rt::findByte(spanLine, kNameMark);
  int32_t end = h.spanStart;
  while (end < spanLine.length && spanLine[end] == kNameMark) ++end;
  h.spanWidth = end - h.spanStart + 1;
}

// Takes one line of the block: keeps it when it is the lead line and
// measures its span when it is a span line (the last one counts). False
// when the block is full: a line past the tenth ends the reading without
// being taken.
bool takeHeaderLine(rt::Text line) {
  HeaderState& h = state.header;
  if (h.lineCount == layout::kMaxHeaderLines) return false;
  ++h.lineCount;
  if (h.leadLineNumber == 0 && rt::trim(line).length > 0) {
    h.leadLineNumber = h.lineCount;
    h.leadFileLine = h.linesRead;
    rt::assign(h.leadLineText, line);
  }
  if (rt::containsByte(line, kNameMark)) {
    h.spanLineNumber = h.lineCount;
    measureNameSpan(line);
  }
  return true;
}

void readHeaderBlock() {
  HeaderState& h = state.header;
  openControlFile(kControlFile);
  rt::setLineEnds(kControlFile, rt::LineEnds::CrOrLf);
  while (!rt::atEnd(kControlFile)) {
    rt::Text line = rt::readLine(kControlFile);
    ++h.linesRead;
    if (h.blockStarted) {
      if (rt::equal(line, rt::lit("ENDHEAD"))) break;
      if (!takeHeaderLine(line)) break;
    }
    // Also inside the block, where the line was taken above as well.
    if (rt::startsWith(line, rt::lit("BEGINHEAD")) && !h.blockStarted) {
      h.blockStarted = true;
      h.blockLine = h.linesRead;
    }
  }
  rt::closeAllFiles();
}

[[noreturn]] void showHeaderError() {
  state.outcome.cause = state.header.blockStarted ? Cause::NoNameSpan : Cause::NoHeaderBlock;
  if (!run().screens) rt::endProgram(kStatusFailed);
  rt::setColour(colour::kLightGrey, colour::kBlack);
  rt::clearScreen();
  rt::setColour(colour::kLightRed, colour::kBlack);
  rt::writeText(rt::lit(kBanner), true);
  writeEmptyLine();
  rt::setColour(colour::kLightGrey, colour::kBlack);
  rt::writeText(rt::lit("Error in LSTWRAP.CTL:"), true);
  writeEmptyLine();
  if (!state.header.blockStarted) {
    rt::writeText(rt::lit("No header defined!"), true);
  } else {
    rt::writeText(rt::lit("Place of areaname wasn't defined in the header."), true);
  }
  writeEmptyLine();
  rt::endProgram(kStatusFailed);
}


}  // namespace

void readControlFile() {
  // While the control file is read, a missing file is reported by its name.
  state.command.messageFileName = rt::lit(kControlFileName);
  state.outcome.step = Step::ControlFile;
  readHeaderBlock();
  if (!state.header.blockStarted || state.header.spanLineNumber == 0) showHeaderError();
  state.header.leadLine = state.header.leadLineText.view();
  state.command.messageFileName = state.command.listName;
}

rt::Text extractName(rt::Text line) {
  return rt::trim(rt::mid(line, state.header.spanStart, state.header.spanWidth));
}

}  // namespace converter
