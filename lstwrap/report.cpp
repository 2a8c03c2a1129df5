/*
 * Puts the operator's lines together on the runtime's stream line, sending each off before the
 * next is started. Help, version and the areas go to standard output, while progress and the
 * summary go to standard error, so a script can read the areas alone. progressWhileReading and
 * writeArea are called as the scan goes. Once the run is over, runLstwrap calls eraseProgress and
 * then, where wanted, writeWarnings and writeSummary, which read the counts left in the
 * converter's state and in command.
 */
#include "lstwrap/report.h"

#include "converter/list_checks.h"
#include "converter/places.h"
#include "converter/state.h"
#include "layout/layout.h"
#include "lstwrap/area_warnings.h"
#include "lstwrap/control_warnings.h"
#include "lstwrap/state.h"
#include "lstwrap/warning_line.h"
#include "lstwrap/viewer_kinds.h"
#include "runtime/files.h"
#include "runtime/streams.h"

namespace lstwrap {

namespace {

using converter::state;
constexpr int64_t kProgressEveryMs = 250;
constexpr int32_t kLinesBetweenClocks = 512;


void lines(const char* const* text) {
  for (; *text != nullptr; ++text) {
    rt::startStreamLine();
    say(*text);
    rt::writeStreamLine(rt::Stream::Output);
  }
}

bool progressWanted() {
  // In a log file or a mail, each rewrite of the progress line would stay behind.
  if (!rt::streamIsTerminal(rt::Stream::Error)) return false;
  // --areas on a terminal: its lines and a progress line would mix.
  return !command.options.areasOnly || !rt::streamIsTerminal(rt::Stream::Output);
}

// True when a progress line is due now (checking the clock now and then).
bool progressDue(int32_t lines) {
  // The clock is read only once 512 or more lines have added up. With 200 lines a call, the third
  // call reaches 600 and looks, and the count starts again from 0.
  command.linesSinceClock += lines;
  if (command.linesSinceClock < kLinesBetweenClocks) return false;
  command.linesSinceClock = 0;
  const int64_t now = rt::milliseconds();
  // The first progress line does not wait for the interval, as none is shown yet.
  if (command.progressShown && now - command.progressAt < kProgressEveryMs) return false;
  using Progress = CommandState::Progress;
  // The streams are asked about once, when a progress line is first due, and the answer is kept.
  if (command.progress == Progress::NotAsked) command.progress = progressWanted() ? Progress::Wanted : Progress::NotWanted;
  if (command.progress == Progress::NotWanted) return false;
  command.progressAt = now;
  command.progressShown = true;
  return true;
}

void sayPercent(int64_t done, int64_t total) {
  // The multiplication comes first, since done / total in whole numbers would be 0 until the end.
  // The caller's 128 times the position can pass the length: 1024 of 1000 gives 102, shown as 100.
  // A total of 0 counts as finished.
  int64_t percent = total > 0 ? 100 * done / total : 100;
  number(percent > 100 ? 100 : percent);
  say("%");
}


void headerHint() {
  rt::startStreamLine();
  say("lstwrap: hint: when the same rule stands above and below each name, the rule below is taken for the next "
      "heading; make the name line the lead line instead: BEGINHEAD, the name line's fixed start (the text "
      "before the name), a line with a run of @ under the name, ENDHEAD");
  warn();
}

}  // namespace

void writeHelp() {
  static_assert(kDefaultTarget == Target::Pc, "the help names pc as the default target");
  const char* const kHelp[] = {
      "Usage: lstwrap [OPTIONS] LIST",
      "  or:  lstwrap view [-l en|nl] FILE  (show an ALLFILES.EXE; see lstwrap view -h)",
      "Turn the board's all-files list LIST into ALLFILES.EXE, a program that shows",
      "the list area by area.",
      "",
      "  -l, --language=en|nl    language of the viewer (default en)",
      "  -t, --target=pc|dos|linux",
      "                          system ALLFILES.EXE runs on: pc (DOS and Windows",
      "                          in one file), dos or linux (default pc)",
      "  -c, --control=FILE      control file (default LSTWRAP.CTL beside LIST,",
      "                          letter case ignored)",
      "  -o, --output=FILE       file to write (default ALLFILES.EXE beside LIST)",
      "      --viewer-dir=DIR    folder holding LSTWRAP.OVL and LSTWRAP.OV2 (default:",
      "                          the viewer files installed with this lstwrap)",
      "      --areas             only print the areas found (number, list line of the",
      "                          heading, name) on standard output; write no file",
      "  -q, --quiet             print nothing after success (no summary, no warning)",
      "  -h, --help              show this help and end",
      "      --version           show the version and end",
      "",
      "An earlier output stays as it was unless the new one is complete.",
      "Exit status: 0 written, 1 any failure, 2 wrong usage, 128+N ended by signal N.",
      nullptr};
  lines(kHelp);
}

void writeVersion() {
  static const char* const kVersion[] = {"lstwrap (Brannholt's LSTWRAP) 2.1a", nullptr};
  lines(kVersion);
}

void progressWhileReading(int32_t count) {
  if (!progressDue(count)) return;
  const converter::ScanState& s = state.scan;
  rt::startStreamLine();
  say("lstwrap: reading: ");
  sayPercent(128 * rt::readPosition(converter::kListFile), s.listLength);
  say(", ");
  number(s.listLinesRead);
  say(" lines, ");
  number(s.areasIndexed);
  say(s.areasIndexed == 1 ? " area" : " areas");
  rt::writeStreamLineInPlace(rt::Stream::Error);
}

// runLstwrap calls this before it writes its own lines, so that they do not run into what is left
// of the progress line.
void eraseProgress() {
  if (!command.progressShown) return;
  rt::eraseLineInPlace(rt::Stream::Error);
  command.progressShown = false;
}

void writeArea(int64_t areaNumber, int64_t headingLine, rt::Text name) {
  rt::startStreamLine();
  // Right-aligned in 4 and 7 columns, then the name.
  int64_t widths[2] = {4, 7};
  int64_t values[2] = {areaNumber, headingLine};
  for (int i = 0; i < 2; ++i) {
    // shown counts digits: 137 takes two divisions to fall below 10, so it has 3 and gets one
    // blank in the column of 4. A number wider than its column is not cut; it pushes the rest to
    // the right.
    int64_t shown = 1;
    for (int64_t v = values[i]; v >= 10; v /= 10) ++shown;
    for (int64_t pad = shown; pad < widths[i]; ++pad) say(" ");
    number(values[i]);
    say(" ");
  }
  say(" ");
  rt::addToStreamLine(name);
  rt::writeStreamLine(rt::Stream::Output);
}

// The counts come from the run's checks, which runOnPaths turns on. This is also called after a
// failed run, when they can cover just the part of the list that was scanned.
void writeWarnings() {
  const converter::ChecksState& c = state.checks;
  const converter::ScanState& s = state.scan;
  if (!state.run.checks) return;
  writeControlWarnings();
  if (c.firstHeadingLine > 1) {
    warningStart(0);
    number(c.firstHeadingLine - 1);
    const bool one = c.firstHeadingLine == 2;
    say(one ? " line before the first heading (line " : " lines before the first heading (line ");
    number(c.firstHeadingLine);
    say(one ? ") is not copied into the output" : ") are not copied into the output");
    warn();
  }
  if (c.headingsAfterHeading > 0) {
    warningStart(c.firstHeadingAfterHeading);
    number(c.headingsAfterHeading);
    say(c.headingsAfterHeading == 1 ? " heading follows" : " headings follow");
    say(" another heading with no list line between them, the first here");
    warn();
  }
  if (c.fileLikeNames > 0) {
    warningStart(c.firstFileLikeName);
    number(c.fileLikeNames);
    say(c.fileLikeNames == 1 ? " area name looks" : " area names look");
    say(" like a line of files, the first in the heading here");
    warn();
  }
  // Both warnings can have the same cause in the control file, so the hint follows once, even when
  // both were given.
  if (c.headingsAfterHeading > 0 || c.fileLikeNames > 0) headerHint();
  if (s.areasIndexed > layout::kMaxAreas) {
    warningStart(c.firstLeftOutLine);
    number(s.areasIndexed);
    // The 450 is fixed text and has to agree with layout::kMaxAreas.
    say(" areas, but the menu shows the first 450; the first left out is ");
    quoted(c.firstLeftOutName.view());
    warn();
  }
  if (c.cutNames > 0) {
    warningStart(c.firstCutName);
    number(c.cutNames);
    say(c.cutNames == 1 ? " area name is cut" : " area names are cut");
    say(" at the name's width, the first to ");
    quoted(c.firstCutNameText.view());
    say("; widen the run of @ in the control file (at most 70 characters are kept)");
    warn();
  }
  writeAreaWarnings();
  if (converter::looksLikeUtf8()) {
    warningStart(c.firstUtf8Line);
    say("the list looks like UTF-8, but ALLFILES.EXE shows code page 437; convert it first (iconv -f UTF-8 -t "
        "CP437)");
    warn();
  }
}

// Called only for a run that succeeded without -q. The size and the viewer belong to a written
// file, so --areas names the list and says that nothing was written.
void writeSummary() {
  const converter::ScanState& s = state.scan;
  rt::startStreamLine();
  say("lstwrap: ");
  if (command.options.areasOnly) {
    rt::addSystemText(converter::listShown());
    say(": ");
  } else {
    say("wrote ");
    rt::addSystemText(converter::outputShown());
    say(": ");
  }
  number(s.areasIndexed);
  say(s.areasIndexed == 1 ? " area, " : " areas, ");
  number(s.listLinesRead);
  say(s.listLinesRead == 1 ? " line" : " lines");
  if (command.options.areasOnly) {
    say(" (nothing written)");
  } else {
    say(", ");
    // The file's size is worked out, not measured: the offset where the list copy begins plus the
    // length of that copy.
    number(layout::kListOffset + state.assembly.listCopyLength);
    say(" bytes, ");
    say(command.options.dutch ? "Dutch" : "English");
    say(" viewer for ");
    say(viewerFor(command.options.target).system);
    say(" (");
    say(kindWords(command.viewerKind));
    say(" of ");
    number(command.viewerLength);
    say(" bytes)");
  }
  rt::writeStreamLine(rt::Stream::Error);
}

}  // namespace lstwrap
