// Colours and texts that several of the converter's screens share.
#pragma once
#include <cstdint>

#include "runtime/text.h"

namespace converter {

namespace colour {
inline constexpr int kBlack = 0;
inline constexpr int kBlue = 1;
inline constexpr int kLightGrey = 7;
inline constexpr int kLightGreen = 10;
inline constexpr int kLightRed = 12;
inline constexpr int kYellow = 14;
inline constexpr int kBrightWhite = 15;
}  // namespace colour

inline constexpr char kBanner[] = "Brannholt's LSTWRAP v2.1a";

// A message line built from pieces and written at the cursor as one text
// (so a long name wraps as a single text would), with a line end. Texts
// beyond the text limit are cut rather than refused: the failure handlers
// use these, and nothing may fail there.
void startMessage();
void addToMessage(rt::Text piece);
void addNumberToMessage(int64_t value);  // plain number text
void writeMessage();

// before + name + after, as one message line.
void writeNameMessage(rt::Text before, rt::Text name, rt::Text after);

// "File " + name + after: the converter's file messages.
inline void writeFileMessage(rt::Text name, rt::Text after) {
  writeNameMessage(rt::lit("File "), name, after);
}

// An empty line: a line end at the cursor.
void writeEmptyLine();

}  // namespace converter
