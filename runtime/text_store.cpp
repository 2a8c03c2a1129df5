// One arena for texts kept for the whole run, emptied at program start.
#include "runtime/text_store.h"

#include <cstring>

#include "platform/limits.h"
#include "runtime/failure.h"

namespace rt {

namespace {

struct TextStore {
  uint8_t bytes[platform::kTextStoreBytes];
  int64_t used;
};

TextStore store;

}  // namespace

Text keepText(Text t, int32_t width) {
  if (width < 0 || t.length < 0 || t.length > kMaxTextLength) raiseFailure(kArgumentOutOfRange);
  const int32_t length = width > t.length ? width : t.length;
  if (length > kMaxTextLength) raiseFailure(kArgumentOutOfRange);
  if (store.used + length > platform::kTextStoreBytes) raiseFailure(kOutOfTextStorage);
  uint8_t* at = store.bytes + store.used;
  if (t.length > 0) memcpy(at, t.bytes, static_cast<size_t>(t.length));
  if (length > t.length) memset(at + t.length, ' ', static_cast<size_t>(length - t.length));
  store.used += length;
  return Text{at, length};
}

void resetTextStore() { store.used = 0; }

int64_t textStoreUsed() { return store.used; }

}  // namespace rt
