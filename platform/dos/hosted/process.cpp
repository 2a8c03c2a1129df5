// Process-wide matters of the DOS converter: the clock from the BIOS tick,
// Ctrl-C and Ctrl-Break as the end of a run, the disk error handler, the
// files such an end removes, standard output and error, and the end.
//
// Ctrl-Break (int 1Bh) and a Ctrl-C that DOS notices (int 23h) only set a
// flag: an interrupt handler may break into DOS itself, so the run ends at
// the keyboard side's next look at the keys, between DOS calls. DOS's own
// break checking is off while the program runs.
#include "platform/dos/dos_calls.h"
#include "platform/dos/process_basics.h"
#include "platform/dos/hosted/break_end.h"
#include "platform/hosted.h"
#include "platform/os_process.h"

namespace platform {
namespace process {

namespace {

constexpr uint16_t kVideoSegment = 0xB800;
constexpr int kRows = 25;
constexpr int kColumns = 80;

dos::SavedVectors gSaved;
dos::TickClock gClock;

// The files a break removes: 8.3 names of the current directory.
constexpr int kRemovedFiles = 4;
constexpr int kNameRoom = 13;
struct Removals {
  char names[kRemovedFiles][kNameRoom];
  bool used[kRemovedFiles];
  SignalCleanup cleanup;
  const char* program;  // the first word of the break's line
};
Removals gRemovals;
bool gOutputWritten;  // the break's line ends "the output was written"

bool sameName(const char* a, const char* b) {
  int i = 0;
  for (; a[i] != '\0' && a[i] == b[i]; ++i) {
  }
  return a[i] == b[i];
}

void copyName(const char* from, char (&to)[kNameRoom]) {
  int i = 0;
  for (; i < kNameRoom - 1 && from[i] != '\0'; ++i) to[i] = from[i];
  to[i] = '\0';
}

int textLength(const char* text) {
  int n = 0;
  while (text[n] != '\0') ++n;
  return n;
}

void writeHandle(uint16_t handle, const uint8_t* bytes, int64_t count) {
  constexpr uint16_t kLargestTransfer = 0xFE00;
  while (count > 0) {
    const uint16_t part = count < kLargestTransfer ? static_cast<uint16_t>(count) : kLargestTransfer;
    dos::Registers r{0x4000, handle, part, 0, 0, 0};
    if (dos::callWithData(r, bytes) || r.ax == 0) return;
    bytes += r.ax;
    count -= r.ax;
  }
}

void writeError(const char* text) {
  writeHandle(2, reinterpret_cast<const uint8_t*>(text), textLength(text));
}

// The run's own files are closed before they are removed: DOS would write
// a removed file's directory entry back when it is closed later. Handles
// 0 to 4 are DOS's standard devices.
void closeRunFiles() {
  constexpr uint16_t kFirstFileHandle = 5;
  constexpr uint16_t kHandles = 20;
  for (uint16_t h = kFirstFileHandle; h < kHandles; ++h) {
    dos::Registers r{0x3E00, h, 0, 0, 0, 0};
    dos::call(r);
  }
}

void removeRegistered() {
  for (int i = 0; i < kRemovedFiles; ++i) {
    if (!gRemovals.used[i]) continue;
    dos::Registers r{0x4100, 0, 0, 0, 0, 0};
    dos::callWithData(r, gRemovals.names[i]);
    gRemovals.used[i] = false;
  }
}

// The cursor to the start of the row below the last row with text, as the
// display leaves it at a normal end, so the line that follows stands below
// the screen.
void cursorBelowScreen() {
  int last = kRows;
  for (; last > 0; --last) {
    uint8_t row[kColumns * 2];
    dos::copyFromFar(row, kVideoSegment, static_cast<uint16_t>((last - 1) * kColumns * 2), sizeof row);
    bool text = false;
    for (int c = 0; c < kColumns && !text; ++c) text = row[2 * c] != ' ' && row[2 * c] != 0;
    if (text) break;
  }
  if (last < kRows) {
    dos::video(0x0200, 0, 0, static_cast<uint16_t>(last << 8));
  } else {
    dos::video(0x0200, 0, 0, static_cast<uint16_t>(((kRows - 1) << 8) | (kColumns - 1)));
    dos::video(0x0E0D);
    dos::video(0x0E0A);
  }
}

}  // namespace

int64_t milliseconds() { return dos::millisecondsOf(gClock); }

void installSignalHandlers() { dos::takeOverVectors(gSaved, lstDosNoteBreak); }

void removeOnSignal(const char* name) {
  for (int i = 0; i < kRemovedFiles; ++i) {
    if (gRemovals.used[i] && sameName(gRemovals.names[i], name)) return;
  }
  for (int i = 0; i < kRemovedFiles; ++i) {
    if (gRemovals.used[i]) continue;
    copyName(name, gRemovals.names[i]);
    gRemovals.used[i] = true;
    return;
  }
}

void keepOnSignal(const char* name) {
  for (int i = 0; i < kRemovedFiles; ++i) {
    if (gRemovals.used[i] && sameName(gRemovals.names[i], name)) gRemovals.used[i] = false;
  }
}

void setSignalCleanup(SignalCleanup cleanup) { gRemovals.cleanup = cleanup; }

void writeStream(Stream stream, const uint8_t* bytes, int64_t count) {
  // The lines end in LF alone; DOS's screen and files want CR LF.
  const uint16_t handle = stream == Stream::Output ? 1 : 2;
  static const uint8_t kCr = 13;
  int64_t start = 0;
  for (int64_t i = 0; i < count; ++i) {
    if (bytes[i] != 10 || (i > 0 && bytes[i - 1] == 13)) continue;
    writeHandle(handle, bytes + start, i - start);
    writeHandle(handle, &kCr, 1);
    start = i;
  }
  writeHandle(handle, bytes + start, count - start);
}

// A handle is the screen when it is the console device (its device bit
// and, for output, its console-output bit).
bool streamIsTerminal(Stream stream) {
  dos::Registers r{0x4400, static_cast<uint16_t>(stream == Stream::Output ? 1 : 2), 0, 0, 0, 0};
  if (dos::call(r)) return false;
  return (r.dx & 0x82) == 0x82;
}

void noteSignalEnds(const char* program) { gRemovals.program = program; }

void noteOutputWritten() { gOutputWritten = true; }

// DOS opens handles 0 to 4 for every program.
void ensureStandardStreams() {}

// A line in place: back to the line's start, the bytes, blanks over what
// is left of the longest line (DOS's screen knows no erasing sequence).
void writeStreamInPlace(Stream stream, const uint8_t* bytes, int64_t count) {
  static const uint8_t kLineStart[] = {13};
  static const uint8_t kBlanks[] = "                                                                               ";
  writeStream(stream, kLineStart, sizeof kLineStart);
  writeStream(stream, bytes, count);
  if (count < static_cast<int64_t>(sizeof kBlanks) - 1) writeStream(stream, kBlanks, sizeof kBlanks - 1 - count);
  writeStream(stream, kLineStart, sizeof kLineStart);
  writeStream(stream, bytes, count);
}

void eraseStreamLine(Stream stream) { writeStreamInPlace(stream, nullptr, 0); }

void endOnBreak(Break which) {
  closeRunFiles();
  removeRegistered();
  if (gRemovals.cleanup != nullptr) gRemovals.cleanup();
  cursorBelowScreen();
  if (gRemovals.program != nullptr) {
    writeError(gRemovals.program);
    writeError(which == Break::ControlC ? ": ended by Ctrl-C" : ": ended by Ctrl-Break");
    writeError(gOutputWritten ? "; the output was written\r\n" : "; the output was not written\r\n");
  }
  exitProcess(1);
}

void exitProcess(int status) { dos::endProcess(gSaved, status); }

}  // namespace process
}  // namespace platform
