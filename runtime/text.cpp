// Text building, trimming, comparing, searching and cutting.
#include "runtime/text.h"

#include <cstring>

#include "runtime/failure.h"

namespace rt {

namespace {

constexpr int32_t kLimit = kMaxTextLength;

// Room check before a text grows by `extra` bytes: the text rule, then the
// buffer's own room (never larger than the rule's). The room left is
// compared rather than the sum formed, so no sum can overflow and 32 bits
// do (a 16-bit machine pays dearly for wider arithmetic).
void requireRoom(TextRoom into, int32_t extra) {
  if (extra < 0 || extra > into.capacity - *into.length) raiseFailure(kArgumentOutOfRange);
}

}  // namespace

Text cstr(const char* s) {
  int32_t n = 0;
  while (s[n] != '\0' && n < kLimit) ++n;
  return Text{reinterpret_cast<const uint8_t*>(s), n};
}

void assign(TextRoom into, Text t) {
  if (t.length > kLimit || t.length > into.capacity) raiseFailure(kArgumentOutOfRange);
  // memmove: `t` may be a view into `into` itself.
  if (t.length > 0) memmove(into.bytes, t.bytes, static_cast<size_t>(t.length));
  *into.length = t.length;
}

void append(TextRoom into, Text t) {
  requireRoom(into, t.length);
  if (t.length > 0) memmove(into.bytes + *into.length, t.bytes, static_cast<size_t>(t.length));
  *into.length += t.length;
}

void appendByte(TextRoom into, uint8_t byte) {
  requireRoom(into, 1);
  into.bytes[(*into.length)++] = byte;
}

void appendRepeated(TextRoom into, uint8_t byte, int32_t count) {
  requireRoom(into, count);
  if (count > 0) memset(into.bytes + *into.length, byte, static_cast<size_t>(count));
  *into.length += count;
}

Text trimLeft(Text t) {
  int32_t start = 0;
  while (start < t.length && t.bytes[start] == ' ') ++start;
  return Text{t.bytes + start, t.length - start};
}

Text trimRight(Text t) {
  int32_t end = t.length;
  while (end > 0 && t.bytes[end - 1] == ' ') --end;
  return Text{t.bytes, end};
}

Text trim(Text t) { return trimRight(trimLeft(t)); }

int compare(Text a, Text b) {
  int32_t common = a.length < b.length ? a.length : b.length;
  if (common > 0) {
    int c = memcmp(a.bytes, b.bytes, static_cast<size_t>(common));
    if (c != 0) return c < 0 ? -1 : 1;
  }
  if (a.length == b.length) return 0;
  return a.length < b.length ? -1 : 1;
}

bool equal(Text a, Text b) {
  return a.length == b.length && (a.length == 0 || memcmp(a.bytes, b.bytes, static_cast<size_t>(a.length)) == 0);
}

bool startsWith(Text t, Text prefix) {
  return prefix.length <= t.length &&
         (prefix.length == 0 || memcmp(t.bytes, prefix.bytes, static_cast<size_t>(prefix.length)) == 0);
}

int32_t find(Text hay, Text needle) {
  if (needle.length == 0) return 1;
  if (needle.length > hay.length) return 0;
  const uint8_t first = needle.bytes[0];
  const int32_t lastStart = hay.length - needle.length;
  int32_t at = 0;
  while (at <= lastStart) {
    const void* hit = memchr(hay.bytes + at, first, static_cast<size_t>(lastStart - at + 1));
    if (hit == nullptr) return 0;
    at = static_cast<int32_t>(static_cast<const uint8_t*>(hit) - hay.bytes);
    if (memcmp(hay.bytes + at, needle.bytes, static_cast<size_t>(needle.length)) == 0) return at + 1;
    ++at;
  }
  return 0;
}

bool contains(Text hay, Text needle) { return find(hay, needle) != 0; }

int32_t findByte(Text t, uint8_t byte) {
  if (t.length <= 0) return 0;
  const void* hit = memchr(t.bytes, byte, static_cast<size_t>(t.length));
  return hit == nullptr ? 0 : static_cast<int32_t>(static_cast<const uint8_t*>(hit) - t.bytes) + 1;
}

bool containsByte(Text t, uint8_t byte) { return findByte(t, byte) != 0; }

Text mid(Text t, int32_t start, int32_t count) {
  if (start < 1 || count < 0) raiseFailure(kArgumentOutOfRange);
  if (start > t.length) return Text{t.bytes + t.length, 0};
  int32_t available = t.length - (start - 1);
  return Text{t.bytes + (start - 1), count < available ? count : available};
}

Text midToEnd(Text t, int32_t start) {
  if (start < 1) raiseFailure(kArgumentOutOfRange);
  if (start > t.length) return Text{t.bytes + t.length, 0};
  return Text{t.bytes + (start - 1), t.length - (start - 1)};
}

Text left(Text t, int32_t count) {
  if (count < 0) raiseFailure(kArgumentOutOfRange);
  return Text{t.bytes, count < t.length ? count : t.length};
}

Text right(Text t, int32_t count) {
  if (count < 0) raiseFailure(kArgumentOutOfRange);
  int32_t n = count < t.length ? count : t.length;
  return Text{t.bytes + (t.length - n), n};
}

uint8_t firstCode(Text t) {
  if (t.length < 1) raiseFailure(kArgumentOutOfRange);
  return t.bytes[0];
}

}  // namespace rt
