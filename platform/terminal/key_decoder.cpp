#include "platform/terminal/key_decoder.h"

#include <cstring>

#include "platform/shared/cp437.h"

namespace platform {
namespace keys {
namespace {

// The shapes of the sequences terminals send for keys.
enum class Form : uint8_t {
  CsiLetter,  // ESC [ <parameters> letter; parameters only add modifiers
  CsiNumber,  // ESC [ number <;modifiers> ~  (rxvt: ^ $ @ for modified keys)
  Ss3Letter,  // ESC O <modifiers> letter
  LinuxF,     // ESC [ [ letter (Linux console F1-F5)
};

struct SequenceKey {
  Form form;
  uint8_t code;  // the letter, or the number
  uint16_t key;
};

constexpr SequenceKey kSequenceKeys[] = {
    // xterm cursor keys, Home and End, plain or modified (ESC [ 1 ; 5 A).
    {Form::CsiLetter, 'A', kUp},
    {Form::CsiLetter, 'B', kDown},
    {Form::CsiLetter, 'C', kRight},
    {Form::CsiLetter, 'D', kLeft},
    {Form::CsiLetter, 'H', kHome},
    {Form::CsiLetter, 'F', kEnd},
    // xterm modified F1-F4 (ESC [ 1 ; 2 P).
    {Form::CsiLetter, 'P', kF1},
    {Form::CsiLetter, 'Q', kF1 + 0x100},
    {Form::CsiLetter, 'R', kF1 + 0x200},
    {Form::CsiLetter, 'S', kF1 + 0x300},
    // rxvt Shift + cursor keys.
    {Form::CsiLetter, 'a', kUp},
    {Form::CsiLetter, 'b', kDown},
    {Form::CsiLetter, 'c', kRight},
    {Form::CsiLetter, 'd', kLeft},
    // Shift+Tab is Tab.
    {Form::CsiLetter, 'Z', kTab},
    // VT220 editing keys (1/4 Home/End on the Linux console, 7/8 on rxvt).
    {Form::CsiNumber, 1, kHome},
    {Form::CsiNumber, 2, kInsert},
    {Form::CsiNumber, 3, kDelete},
    {Form::CsiNumber, 4, kEnd},
    {Form::CsiNumber, 5, kPageUp},
    {Form::CsiNumber, 6, kPageDown},
    {Form::CsiNumber, 7, kHome},
    {Form::CsiNumber, 8, kEnd},
    // VT220 function keys, as xterm, rxvt and the Linux console send them.
    {Form::CsiNumber, 11, kF1},
    {Form::CsiNumber, 12, kF1 + 0x100},
    {Form::CsiNumber, 13, kF1 + 0x200},
    {Form::CsiNumber, 14, kF1 + 0x300},
    {Form::CsiNumber, 15, kF1 + 0x400},
    {Form::CsiNumber, 17, kF1 + 0x500},
    {Form::CsiNumber, 18, kF1 + 0x600},
    {Form::CsiNumber, 19, kF1 + 0x700},
    {Form::CsiNumber, 20, kF1 + 0x800},
    {Form::CsiNumber, 21, kF1 + 0x900},
    {Form::CsiNumber, 23, kF11},
    {Form::CsiNumber, 24, kF12},
    // Application-mode cursor keys, xterm F1-F4, rxvt Ctrl + cursor keys,
    // keypad Enter.
    {Form::Ss3Letter, 'A', kUp},
    {Form::Ss3Letter, 'B', kDown},
    {Form::Ss3Letter, 'C', kRight},
    {Form::Ss3Letter, 'D', kLeft},
    {Form::Ss3Letter, 'H', kHome},
    {Form::Ss3Letter, 'F', kEnd},
    {Form::Ss3Letter, 'P', kF1},
    {Form::Ss3Letter, 'Q', kF1 + 0x100},
    {Form::Ss3Letter, 'R', kF1 + 0x200},
    {Form::Ss3Letter, 'S', kF1 + 0x300},
    {Form::Ss3Letter, 'a', kUp},
    {Form::Ss3Letter, 'b', kDown},
    {Form::Ss3Letter, 'c', kRight},
    {Form::Ss3Letter, 'd', kLeft},
    {Form::Ss3Letter, 'M', kEnter},
    // Linux console F1-F5.
    {Form::LinuxF, 'A', kF1},
    {Form::LinuxF, 'B', kF1 + 0x100},
    {Form::LinuxF, 'C', kF1 + 0x200},
    {Form::LinuxF, 'D', kF1 + 0x300},
    {Form::LinuxF, 'E', kF1 + 0x400},
};

Decoded keyOf(int key, int length) { return {Match::Key, key, length, Overlong::None}; }
Decoded dropOf(int length) { return {Match::Drop, 0, length, Overlong::None}; }
Decoded needMore() { return {Match::NeedMore, 0, 0, Overlong::None}; }

// A sequence of `length` bytes in the table's form, or dropped when unknown.
Decoded lookUp(Form form, int code, int length) {
  for (const SequenceKey& entry : kSequenceKeys) {
    if (entry.form == form && entry.code == code) return keyOf(entry.key, length);
  }
  return dropOf(length);
}

bool isParameterByte(uint8_t b) { return b >= 0x30 && b <= 0x3F; }
bool isIntermediateByte(uint8_t b) { return b >= 0x20 && b <= 0x2F; }
bool isFinalByte(uint8_t b) { return b >= 0x40 && b <= 0x7E; }
// rxvt ends modified editing keys with '$' (Shift), '^' (Ctrl), '@' (both).
bool isNumberedFinal(uint8_t b) { return b == '~' || b == '^' || b == '$' || b == '@'; }
// After ESC [ a '$' ends the sequence (rxvt); after ESC O it is an
// intermediate byte like the others.
bool isIntermediateOf(bool csi, uint8_t b) { return isIntermediateByte(b) && !(csi && b == '$'); }
bool endsSequence(bool csi, uint8_t b) { return isFinalByte(b) || (csi && b == '$'); }

Overlong overlongRest(bool csi, bool intermediates) {
  if (csi) return intermediates ? Overlong::CsiIntermediates : Overlong::CsiParameters;
  return intermediates ? Overlong::Ss3Intermediates : Overlong::Ss3Parameters;
}

// ESC [ ... or ESC O ...: parameters, intermediates, then a final byte.
Decoded decodeSequence(const uint8_t* bytes, int count) {
  bool csi = bytes[1] == '[';
  if (csi && count >= 3 && bytes[2] == '[') {  // Linux console F1-F5
    if (count < 4) return needMore();
    if (!isFinalByte(bytes[3])) return dropOf(3);
    return lookUp(Form::LinuxF, bytes[3], 4);
  }
  int i = 2;
  int number = 0;
  bool numberDone = false;
  bool privateMarker = i < count && bytes[i] >= 0x3C && bytes[i] <= 0x3F;
  while (i < count && isParameterByte(bytes[i])) {
    if (bytes[i] >= '0' && bytes[i] <= '9' && !numberDone) {
      if (number < 1000) number = number * 10 + (bytes[i] - '0');
    } else {
      numberDone = true;
    }
    ++i;
  }
  bool intermediates = false;
  while (i < count && isIntermediateOf(csi, bytes[i])) {
    intermediates = true;
    ++i;
  }
  if (i >= count) {
    if (i < kLongestSequence) return needMore();
    Decoded start = dropOf(i);
    start.rest = overlongRest(csi, intermediates);
    return start;
  }
  uint8_t last = bytes[i];
  int length = i + 1;
  if (!endsSequence(csi, last)) return dropOf(i);  // broken: keep the byte
  if (length > kLongestSequence || privateMarker || intermediates) return dropOf(length);
  if (!csi) return lookUp(Form::Ss3Letter, last, length);
  if (isNumberedFinal(last)) return lookUp(Form::CsiNumber, number, length);
  return lookUp(Form::CsiLetter, last, length);
}

// Code points below these take fewer UTF-8 bytes (longer forms are invalid).
constexpr uint32_t kSmallestOfLength[5] = {0, 0, 0x80, 0x800, 0x10000};

// A UTF-8 character becomes the code page byte that shows it, if any.
Decoded decodeUtf8(const uint8_t* bytes, int count) {
  uint8_t lead = bytes[0];
  int length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
  if (lead < 0xC2 || lead > 0xF4) return dropOf(1);
  uint32_t codePoint = lead & (0x3F >> (length - 1));
  for (int i = 1; i < length; ++i) {
    if (i >= count) return needMore();
    if ((bytes[i] & 0xC0) != 0x80) return dropOf(i);
    codePoint = (codePoint << 6) | (bytes[i] & 0x3F);
  }
  if (codePoint < kSmallestOfLength[length]) return dropOf(length);  // overlong
  int byte = cp437::upperByteFor(codePoint);
  return byte < 0 ? dropOf(length) : keyOf(byte, length);
}

}  // namespace

Decoded decode(const uint8_t* bytes, int count) {
  uint8_t first = bytes[0];
  if (first == kEsc) {
    if (count < 2) return needMore();
    if (bytes[1] != '[' && bytes[1] != 'O') return keyOf(kEsc, 1);
    if (count < 3) return needMore();
    return decodeSequence(bytes, count);
  }
  if (first == '\r') return keyOf(kEnter, count >= 2 && bytes[1] == '\n' ? 2 : 1);
  if (first == '\n') return keyOf(kEnter, 1);
  if (first == 127) return keyOf(kBackspace, 1);  // Backspace as most terminals send it
  if (first == 0) return dropOf(1);      // Ctrl+Space: no key of the PC's
  if (first < 128) return keyOf(first, 1);
  return decodeUtf8(bytes, count);
}

Decoded decodeUnfinished(const uint8_t* bytes, int count) {
  if (bytes[0] == kEsc && count == 1) return keyOf(kEsc, 1);
  return dropOf(count);
}

void reset(KeyReader& reader) { std::memset(&reader, 0, sizeof reader); }

int room(const KeyReader& reader) { return static_cast<int>(sizeof reader.pending) - reader.count; }

void append(KeyReader& reader, const uint8_t* bytes, int count) {
  if (count > room(reader)) count = room(reader);
  if (count <= 0) return;  // nothing to take (an empty script has no bytes at all)
  std::memcpy(reader.pending + reader.count, bytes, static_cast<size_t>(count));
  reader.count += count;
}

namespace {

void consume(KeyReader& reader, int length) {
  reader.count -= length;
  std::memmove(reader.pending, reader.pending + length, static_cast<size_t>(reader.count));
  reader.waiting = false;
}

// Drops what has arrived of an overlong sequence's rest, by the rules
// decodeSequence reads a whole one with: parameters, then intermediates,
// then the final byte, which is dropped too. A byte that fits none of them
// ends the sequence and stays, as in a broken sequence that came whole.
void dropOverlongRest(KeyReader& reader) {
  const bool csi = reader.overlong == Overlong::CsiParameters || reader.overlong == Overlong::CsiIntermediates;
  bool intermediates = reader.overlong == Overlong::CsiIntermediates || reader.overlong == Overlong::Ss3Intermediates;
  int i = 0;
  if (!intermediates) {
    while (i < reader.count && isParameterByte(reader.pending[i])) ++i;
  }
  while (i < reader.count && isIntermediateOf(csi, reader.pending[i])) {
    intermediates = true;
    ++i;
  }
  if (i >= reader.count) {
    consume(reader, i);
    reader.overlong = overlongRest(csi, intermediates);
    return;
  }
  if (endsSequence(csi, reader.pending[i])) ++i;
  consume(reader, i);
  reader.overlong = Overlong::None;
}

int64_t waitLimit(const KeyReader& reader) {
  return reader.count == 1 && reader.pending[0] == kEsc ? kLoneEscapeMs : kUnfinishedKeyMs;
}

}  // namespace

int next(KeyReader& reader, int64_t nowMs, bool inputEnded) {
  while (reader.count > 0) {
    if (reader.overlong != Overlong::None) {
      dropOverlongRest(reader);
      continue;
    }
    if (reader.swallowLineFeed) {
      reader.swallowLineFeed = false;
      if (reader.pending[0] == '\n') {
        consume(reader, 1);
        continue;
      }
    }
    Decoded d = decode(reader.pending, reader.count);
    if (d.match == Match::NeedMore) {
      if (!reader.waiting) {
        reader.waiting = true;
        reader.waitingSince = nowMs;
      }
      if (!inputEnded && nowMs - reader.waitingSince < waitLimit(reader)) return -1;
      d = decodeUnfinished(reader.pending, reader.count);
    }
    bool loneCarriageReturn = d.match == Match::Key && d.length == 1 && reader.pending[0] == '\r';
    consume(reader, d.length);
    reader.overlong = d.rest;
    if (d.match == Match::Key) {
      reader.swallowLineFeed = loneCarriageReturn;
      return d.key;
    }
  }
  return -1;
}

int64_t settleTime(const KeyReader& reader) {
  if (!reader.waiting || reader.count == 0) return -1;
  return reader.waitingSince + waitLimit(reader);
}

}  // namespace keys
}  // namespace platform
