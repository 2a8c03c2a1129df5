// Turning the bytes a terminal sends into the PC key codes of
// platform/keyboard.h: ordinary keys give their byte, the keys a terminal
// sends as escape sequences (xterm, VT220, rxvt and Linux console forms,
// with or without Shift/Ctrl/Alt) give 256 x their PC scan code.
#pragma once
#include <cstdint>

#include "platform/keyboard.h"

namespace platform {
namespace keys {

// The longest escape sequence waited for; a longer one is dropped.
inline constexpr int kLongestSequence = 32;

enum class Match {
  Key,       // `key`, made of the first `length` bytes
  NeedMore,  // all the bytes so far start a key that may still come whole
  Drop,      // the first `length` bytes are no key (unknown or broken)
};

struct Decoded {
  Match match;
  int key;
  int length;
};

// Looks at the key that starts at bytes[0] (count >= 1).
Decoded decode(const uint8_t* bytes, int count);

// The same when no further byte will come in time: a lone ESC is Esc, the
// rest of an unfinished sequence is dropped.
Decoded decodeUnfinished(const uint8_t* bytes, int count);

// How long an unfinished key may wait for its next byte.
inline constexpr int64_t kLoneEscapeMs = 100;      // then it is Esc
inline constexpr int64_t kUnfinishedKeyMs = 1000;  // then it is dropped

// A stream of bytes on its way to becoming keys: holds what has arrived,
// puts split sequences together, and settles unfinished ones on time.
struct KeyReader {
  uint8_t pending[256];
  int count;
  bool swallowLineFeed;  // a CR was the last key: CR LF is one Enter
  bool waiting;          // pending starts an unfinished key ...
  int64_t waitingSince;  // ... since this millisecond
};

void reset(KeyReader& reader);
int room(const KeyReader& reader);
void append(KeyReader& reader, const uint8_t* bytes, int count);

// The next key code, or -1 when there is none yet (nothing pending, or an
// unfinished key still in its waiting time). With `inputEnded` nothing
// more will come, so unfinished keys are settled at once.
int next(KeyReader& reader, int64_t nowMs, bool inputEnded);

// The millisecond at which an unfinished key will be settled, or -1.
int64_t settleTime(const KeyReader& reader);

}  // namespace keys
}  // namespace platform
