#include "converter/screen_texts.h"

#include "converter/state.h"
#include "runtime/console.h"
#include "runtime/numbers.h"

namespace converter {

namespace {

// The message has a buffer of its own: the failure handlers use it, and
// they must not disturb what they report on.
MessageBuffer& message() { return state.scratch.message; }

void appendCut(uint8_t byte) {
  MessageBuffer& m = message();
  if (m.length < kMessageBytes) m.bytes[m.length++] = byte;
}

}  // namespace

void startMessage() { message().clear(); }

void addToMessage(rt::Text piece) {
  for (int32_t i = 0; i < piece.length; ++i) appendCut(piece[i]);
}

void addNumberToMessage(int64_t value) {
  uint8_t text[rt::kPlainNumberBytes];
  addToMessage(rt::Text{text, rt::plainNumberText(value, text)});
}

void writeMessage() { rt::writeText(message().view(), true); }

void writeNameMessage(rt::Text before, rt::Text name, rt::Text after) {
  startMessage();
  addToMessage(before);
  addToMessage(name);
  addToMessage(after);
  writeMessage();
}

void writeEmptyLine() { rt::writeText(rt::Text{}, true); }

}  // namespace converter
