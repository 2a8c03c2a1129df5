#include "runtime/streams.h"

#include "platform/hosted.h"
#include "platform/limits.h"
#include "platform/os_process.h"
#include "runtime/numbers.h"

namespace rt {

namespace {

namespace process = platform::process;

// Room for the line and its line end. The text rule cuts a line at 32767
// bytes; a machine whose stream lines are built from short texts alone
// gives less room (platform/limits.h).
constexpr int32_t kStreamLineRoom = platform::kStreamLineBytes;
static_assert(kStreamLineRoom <= kMaxTextLength);

struct StreamLine {
  uint8_t bytes[kStreamLineRoom + 1];
  int32_t length;
};

StreamLine pending;

void put(uint8_t byte) {
  if (pending.length < kStreamLineRoom) pending.bytes[pending.length++] = byte;
}

bool isControl(uint8_t byte) { return byte < 32 || byte == 127; }

process::Stream platformStream(Stream stream) {
  return stream == Stream::Output ? process::Stream::Output : process::Stream::Error;
}

}  // namespace

void startStreamLine() { pending.length = 0; }

void addToStreamLine(Text pcText) {
  for (int32_t i = 0; i < pcText.length; ++i) {
    const uint8_t byte = pcText[i];
    if (byte <= 127) {
      put(isControl(byte) ? '?' : byte);
      continue;
    }
    uint8_t spelt[3];
    const int n = process::spellPcByte(byte, spelt);
    for (int k = 0; k < n; ++k) put(spelt[k]);
  }
}

void addSystemText(Text systemText) {
  for (int32_t i = 0; i < systemText.length; ++i) put(isControl(systemText[i]) ? '?' : systemText[i]);
}

void addNumberToStreamLine(int64_t value) {
  uint8_t text[kPlainNumberBytes];
  const int32_t length = plainNumberText(value, text);
  for (int32_t i = 0; i < length; ++i) put(text[i]);
}

void writeStreamLine(Stream stream) {
  pending.bytes[pending.length] = '\n';
  process::writeStream(platformStream(stream), pending.bytes, pending.length + 1);
  pending.length = 0;
}

void writeStreamLineInPlace(Stream stream) {
  constexpr int32_t kColumns = 79;
  const int32_t length = pending.length < kColumns ? pending.length : kColumns;
  process::writeStreamInPlace(platformStream(stream), pending.bytes, length);
  pending.length = 0;
}

void eraseLineInPlace(Stream stream) { process::eraseStreamLine(platformStream(stream)); }

bool streamIsTerminal(Stream stream) { return process::streamIsTerminal(platformStream(stream)); }

void noteSignalEnds(const char* program) { process::noteSignalEnds(program); }

void noteOutputWritten() { process::noteOutputWritten(); }

void ensureStandardStreams() { process::ensureStandardStreams(); }

int64_t milliseconds() { return process::milliseconds(); }

}  // namespace rt
