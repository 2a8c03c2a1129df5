// The converter's module state: everything one run knows, in one place, so
// that a run can start afresh (resetConverterState) and tests can run the
// converter again and again in one process.
#pragma once
#include <cstdint>

#include "converter/run_config.h"
#include "layout/layout.h"
#include "runtime/console.h"
#include "runtime/files.h"
#include "runtime/program.h"
#include "runtime/text.h"

namespace converter {

// File numbers. The phases run one after the other and each closes its
// files before the next begins.
inline constexpr int kControlFile = 1;
inline constexpr int kListFile = 1;       // the scan's input
inline constexpr int kIndexScratch = 2;   // the scan's scratch files (OutputWay::ScratchFiles)
inline constexpr int kListScratch = 3;
inline constexpr int kAssemblyInput = 1;  // viewer file, index, list copy in turn
inline constexpr int kAssemblyOutput = 2; // ALLFILES.EXE while it is written (from the scan on in one pass)

// Room for a text of one screen row.
using RowBuffer = rt::TextBuffer<rt::kScreenColumns>;

// The command text is the command tail cleaned up, so no longer than it.
using CommandTextBuffer = rt::TextBuffer<rt::kLongestCommandTail>;
// Room for a progress row as its pattern formats any two numbers.
using ProgressRowBuffer = rt::TextBuffer<256>;
// Room for a message: a name from the command text among a few words and
// numbers; the text rule's limit where the command text may be that long.
inline constexpr int32_t kMessageBytes =
    rt::kLongestCommandTail + 512 < rt::kMaxTextLength ? rt::kLongestCommandTail + 512 : rt::kMaxTextLength;
using MessageBuffer = rt::TextBuffer<kMessageBytes>;

// Bytes the assembly reads and writes at a time.
inline constexpr int32_t kChunkBytes = 20000;

// What the command line gave.
struct CommandState {
  CommandTextBuffer commandText;  // the tail, cleaned up
  rt::Text listName;           // view into commandText; trailing blanks kept
  rt::Text languageSwitch;     // 0 or 1 character, view into commandText
  rt::Text viewerFileName;     // LSTWRAP.OVL or LSTWRAP.OV2
  rt::Text messageFileName;    // the name a "was not found" message shows
};

// The list-format header of the control file.
// Only the lead line's text is kept; the "@" span is measured as its line is
// taken, so the block's other lines need no room.
struct HeaderState {
  rt::LongTextBuffer leadLineText;
  int lineCount;
  bool blockStarted;
  int64_t linesRead;      // lines of the control file read so far
  int64_t blockLine;      // the control file's line of BEGINHEAD, 0 while none
  int64_t leadFileLine;   // the control file's line of the lead line
  int leadLineNumber;  // F: first header line that is not blank, 0 while none
  int spanLineNumber;  // A: last header line holding "@", 0 while none
  int32_t spanStart;   // S: first "@" of line A, from 1
  int32_t spanWidth;   // W: the "@" run from S on
  rt::Text leadLine;   // view into leadLineText
};

// What the scan has seen so far.
struct ScanState {
  int64_t areaCounter;  // N: 1 + headings found
  int64_t lineCounter;  // lines read by the loop itself
  bool copyingStarted;
  rt::TextBuffer<layout::kMaxNameLength> lastAreaName;
  int64_t nameGeneration;  // grows with every name stored, for the screen
  int64_t listLength;      // the list's length, taken once at its opening
  int64_t percentPosition; // the read position `percent` was worked out for
  int64_t percent;
  int64_t listLinesRead;   // every line read from the list, heading lines too
  int64_t headingLine;     // the list line of the latest heading's first line
  int64_t areasIndexed;    // index pairs written
  bool reading;            // a read of the list is under way (for the reason line)
  int copyFile;            // the file number the list copy goes to, 0: none
};

// What the scan notices for the operator's warnings (only when the run's
// `checks` asks: LSTWRAP itself has no use for them and is spared the work).
struct ChecksState {
  int64_t firstHeadingLine;    // 0 while none
  bool lastLineWasHeading;
  int64_t headingsAfterHeading;
  int64_t firstHeadingAfterHeading;  // its list line
  int64_t fileLikeNames;
  int64_t firstFileLikeName;         // its heading's list line
  int64_t cutNames;
  int64_t firstCutName;
  rt::TextBuffer<layout::kMaxNameLength> firstCutNameText;
  rt::TextBuffer<layout::kMaxNameLength> firstLeftOutName;   // the 451st area's name
  int64_t firstLeftOutLine;
  int64_t utf8Sequences;       // well-formed multi-byte sequences
  int64_t otherHighBytes;      // bytes above 127 that are not part of one
  int64_t firstUtf8Line;
  // Where the scan is in the list copy as ALLFILES.EXE holds it, and the
  // latest heading there, for the checks of what the viewer's search finds.
  bool copying;
  int32_t lastLineLength;
  int64_t copyBytes;          // after the list copy's first form-feed line
  int64_t headingCopyOffset;  // the latest heading's form-feed line
  rt::TextBuffer<rt::kScreenColumns> nameLine;  // its line that gave the name, as the viewer keeps it
  int64_t stoppedAt;          // the offset where the scan stopped reading the list
};

// How the run ended, for the one-line reason on standard error.
enum class Cause {
  None,             // written, or the usage screen
  Failure,          // a failure code in `step`
  NoHeaderBlock,
  NoNameSpan,
  NoHeading,
  Aborted,
  ViewerSize,
  IndexSize,
};
enum class Step { Start, ControlFile, List, Scan, ScratchFiles, ViewerFile, Output, PutInPlace };
struct OutcomeState {
  Cause cause;
  Step step;
  int code;
  int64_t size;  // of the refused viewer file or index
};

// The area index while the scan writes it, when no scratch file takes it:
// its bytes as far as region 2 holds them, and its whole length (an index
// that does not fit is refused by that length before anything is written).
struct IndexState {
  uint8_t bytes[layout::kIndexRegionBytes];
  int64_t length;
};

// The three progress rows of the scan as they stand on the screen, so that a
// line that changes little costs little (see progress_rows.cpp).
struct ProgressRowsState {
  ProgressRowBuffer searchingRow;  // row 4 as last formatted
  bool searchingValid;
  int64_t searchingLine;
  int64_t searchingPercent;
  int32_t searchingLastDigit;  // index in searchingRow of the line count's last digit
  bool countValid;
  int64_t countShown;
  int countEndRow, countEndColumn;  // cursor after row 5
  int64_t nameShown;                // generation of the name on row 6, -1: none
  int nameEndRow, nameEndColumn;    // cursor after row 6
  bool nameActs;                    // the name shown may hold console controls
};

struct AssemblyState {
  uint8_t chunk[kChunkBytes];
  int64_t inputLength;  // of the file being copied now
  int64_t listCopyLength;  // of region 3, once the list copy is complete
  bool outputCreated;  // TMP3$$$$.$$$ exists and is ours
};

// Buffers for texts that are built, written and forgotten at once.
struct ScratchState {
  RowBuffer screenLine;          // a frame row, a progress bar's cells, an index number
  MessageBuffer message;         // the failure handlers' messages (with the list's name)
};

struct ConverterState {
  RunConfig run;  // set once by runPhases
  CommandState command;
  HeaderState header;
  ScanState scan;
  ProgressRowsState rows;
  AssemblyState assembly;
  ScratchState scratch;
  ChecksState checks;
  OutcomeState outcome;
  IndexState index;
};

extern ConverterState state;

// Program start: forgets everything of an earlier run (not the command tail,
// which main hands over before the run starts).
void resetConverterState();

}  // namespace converter
