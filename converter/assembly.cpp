#include "converter/assembly.h"

#include <cstring>

#include "converter/exit_status.h"
#include "converter/output_failure.h"
#include "converter/places.h"
#include "converter/progress_bar.h"
#include "converter/progress_screen.h"
#include "converter/screen_moments.h"
#include "converter/screen_texts.h"
#include "converter/state.h"
#include "layout/layout.h"
#include "runtime/console.h"
#include "runtime/failure.h"
#include "runtime/files.h"
#include "runtime/program.h"
#include "runtime/streams.h"

namespace converter {

namespace {

constexpr int kIndexCheckFile = 3;
constexpr int kViewerBarRow = 9;
constexpr int kIndexBarRow = 12;
constexpr int kListBarRow = 15;
// About 1.3 MB per copy in step 4.
constexpr int64_t kChunksPerCopy = 64;

// Opens an input for copying and notes its length for the bars.
int64_t openInput(void (*open)(int number)) {
  open(kAssemblyInput);
  state.assembly.inputLength = rt::fileLength(kAssemblyInput);
  return state.assembly.inputLength;
}

// Whole per cent of the current input file that lies before `position`.
int64_t percentAt(int64_t position) {
  int64_t length = state.assembly.inputLength;
  if (length <= 0) return 100;
  return 100 * position / length;
}

// Whole per cent of the current input file read so far.
int64_t percentOfInput() { return percentAt(rt::readPosition(kAssemblyInput)); }

void drawInputBar(int row) { drawProgressBar(percentOfInput(), row, kFirstTextColumn); }

// Reads up to `count` bytes of the input into the chunk; answers how many.
int32_t readChunk(int32_t count) {
  return rt::readBlock(kAssemblyInput, state.assembly.chunk, count);
}

void writeChunk(int32_t count) { rt::writeBytes(kAssemblyOutput, state.assembly.chunk, count); }

// Copies `chunks` chunks of `chunkBytes` of the input, from `reached`,
// straight to the output (the list copy is by far the most of ALLFILES.EXE,
// and its bytes need no looking at), then draws the bar for each chunk as a
// read of that chunk would have left the input; answers the position reached.
int64_t copyChunks(int64_t chunks, int64_t chunkBytes, int64_t reached) {
  int64_t end = reached + rt::copyBytes(kAssemblyInput, kAssemblyOutput, chunks * chunkBytes);
  for (int64_t i = 0; i < chunks; ++i) {
    reached = reached + chunkBytes < end ? reached + chunkBytes : end;
    drawProgressBar(percentAt(reached), kListBarRow, kFirstTextColumn);
  }
  return reached;
}

void writeBlanks(int64_t count) {
  uint8_t* chunk = state.assembly.chunk;
  memset(chunk, layout::kFillByte, kChunkBytes);
  while (count > 0) {
    int64_t piece = count < kChunkBytes ? count : kChunkBytes;
    rt::writeBytes(kAssemblyOutput, chunk, piece);
    count -= piece;
  }
}

bool screens() { return run().screens; }

// A refusal: the message, then the key wait. A one-pass run has written
// the list copy already, which goes too.
[[noreturn]] void refuse() {
  if (screens()) {
    writeMessage();
    rt::waitKey();
  }
  discardUnfinishedOutput();
  rt::endProgram(kStatusFailed);
}

// The area index's length: its scratch file's, or what the scan kept.
int64_t indexLength() {
  if (run().way != OutputWay::ScratchFiles) return state.index.length;
  openIndexScratchForBytes(kIndexCheckFile);
  int64_t length = rt::fileLength(kIndexCheckFile);
  rt::closeFile(kIndexCheckFile);
  return length;
}

// The reader needs a blank after the viewer file and after the index (see
// layout.h); files that leave none are refused before anything is written.
void checkSizes(int64_t viewerLength) {
  if (viewerLength < layout::kSmallestViewerFile || viewerLength > layout::kLargestViewerFile) {
    startMessage();
    addToMessage(rt::lit("File "));
    addToMessage(state.command.viewerFileName);
    addToMessage(rt::lit(" has "));
    addNumberToMessage(viewerLength);
    addToMessage(rt::lit(" bytes; a viewer file has 1 to 39999 !"));
    state.outcome.cause = Cause::ViewerSize;
    state.outcome.size = viewerLength;
    refuse();
  }
  checkIndexFits();
}

void createOutput() {
  state.outcome.step = Step::Output;
  createOutputScratch(kAssemblyOutput);
}

// Step 2: the viewer file, then blanks up to the index region.
void copyViewerFile(int64_t viewerLength) {
  // At most 39999 bytes: two chunks.
  for (int chunk = 0; chunk < 2; ++chunk) {
    int32_t got = readChunk(kChunkBytes);
    drawInputBar(kViewerBarRow);
    writeChunk(got);
  }
  drawInputBar(kViewerBarRow);
  writeBlanks(layout::kViewerRegionBytes - viewerLength);
  drawInputBar(kViewerBarRow);
  rt::closeFile(kAssemblyInput);
}

// Step 3: the index, then blanks up to the list copy's region.
void copyIndex() {
  showStep(rt::lit("STEP 3/4"));
  rt::setCursor(11, kFirstTextColumn);
  rt::writeText(rt::lit("Currently pasting Data to Exe-code !"));
  int64_t indexLength = openInput(openIndexScratchForBytes);
  int32_t got = readChunk(static_cast<int32_t>(layout::kIndexRegionBytes));
  drawInputBar(kIndexBarRow);
  writeChunk(got);
  drawInputBar(kIndexBarRow);
  writeBlanks(layout::kIndexRegionBytes - indexLength);
  drawInputBar(kIndexBarRow);
  rt::closeFile(kAssemblyInput);
  deleteIndexScratch();
}

// Step 4: the list copy, chunk by chunk, the bar drawn after each. The
// kernel copies many chunks in one go (small copies cost more than they
// save); the bars of those chunks follow, each at the position a chunk by
// chunk copy would have reached, so the screen shows the same draws.
void copyListCopy() {
  showStep(rt::lit("STEP 4/4"));
  rt::setCursor(14, kFirstTextColumn);
  rt::writeText(rt::lit("Currently pasting Allfiles-list to Exe-code !                            "));
  int64_t length = openInput(openListScratchForBytes);
  int64_t fullChunks = length / kChunkBytes;
  int32_t rest = static_cast<int32_t>(length - fullChunks * kChunkBytes);
  int64_t reached = 0;
  for (int64_t done = 0; done < fullChunks; done += kChunksPerCopy) {
    int64_t chunks = fullChunks - done < kChunksPerCopy ? fullChunks - done : kChunksPerCopy;
    reached = copyChunks(chunks, kChunkBytes, reached);
  }
  if (rest > 0) copyChunks(1, rest, reached);
  drawInputBar(kListBarRow);
}

// One pass: the list copy stands in the output's copy region since the
// scan; in front of it go the viewer file and its filling, then the index
// and its filling. The viewer file's bytes are counted as they are read, so
// its region is 40000 bytes whatever the file did since it was measured.
void writeFrontRegions(int64_t viewerLength) {
  state.outcome.step = Step::Output;
  rt::seekByte(kAssemblyOutput, 1);
  int64_t copied = 0;
  while (copied < viewerLength) {
    const int64_t rest = viewerLength - copied;
    const int32_t got = readChunk(rest < kChunkBytes ? static_cast<int32_t>(rest) : kChunkBytes);
    if (got == 0) break;
    writeChunk(got);
    copied += got;
  }
  rt::closeFile(kAssemblyInput);
  writeBlanks(layout::kViewerRegionBytes - copied);
  rt::writeBytes(kAssemblyOutput, state.index.bytes, state.index.length);
  writeBlanks(layout::kIndexRegionBytes - state.index.length);
}

// The output is closed on its own first: closing writes what is pending,
// and only a file written whole may become ALLFILES.EXE.
void completeOutput() {
  rt::closeFile(kAssemblyOutput);
  rt::closeAllFiles();
  state.outcome.step = Step::PutInPlace;
  putOutputInPlace();
  if (run().way == OutputWay::ScratchFiles) {
    state.outcome.step = Step::ScratchFiles;
    deleteListScratch();
  }
  rt::noteOutputWritten();
}

[[noreturn]] void showCompletion() {
  if (!screens()) rt::endProgram(kStatusWritten);
  showStep(rt::lit("Completed !"));
  rt::setCursor(17, kFirstTextColumn);
  rt::writeText(rt::lit("Press a key to return to DOS !"));
  reachScreenMoment(ScreenMoment::CompletedWait);
  rt::waitKey();
  rt::setColour(colour::kLightGrey, colour::kBlack);
  rt::clearScreen();
  rt::endProgram(kStatusWritten);
}

}  // namespace

void checkIndexFits() {
  const int64_t length = indexLength();
  if (length > layout::kLargestIndex) {
    startMessage();
    addToMessage(rt::lit("The area index has "));
    addNumberToMessage(length);
    addToMessage(rt::lit(" bytes; at most 14999 fit !"));
    state.outcome.cause = Cause::IndexSize;
    state.outcome.size = length;
    refuse();
  }
}

void assembleOutput() {
  if (screens()) {
    showStep(rt::lit("STEP 2/4"));
    rt::setCursor(8, kFirstTextColumn);
    rt::writeText(rt::lit("Creating .EXE-code !"), true);
  }
  rt::setFailureHandler(outputFailureHandler);
  state.outcome.step = Step::ViewerFile;
  openViewerFile(kAssemblyInput);
  int64_t viewerLength = rt::fileLength(kAssemblyInput);
  state.assembly.inputLength = viewerLength;
  checkSizes(viewerLength);
  if (run().way == OutputWay::OnePass) {
    writeFrontRegions(viewerLength);
  } else {
    createOutput();
    copyViewerFile(viewerLength);
    copyIndex();
    copyListCopy();
  }
  completeOutput();
  showCompletion();
}

}  // namespace converter
