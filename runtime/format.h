// Pattern formatting: runs of special characters in a pattern are fields
// that show the items handed in; every other character is written as it is.
//   #          a digit position; a run is one numeric field
//   ,          right after a # of the field: thousands separators (one more position)
//   .          followed by #: the decimal point; otherwise literal
//   _          the next pattern character is literal
//   &          text field: the whole text
//   \  ...  \  text field as wide as the two backslashes and the blanks between
#pragma once
#include "runtime/text.h"

namespace rt {

struct FormatItem {
  enum class Kind { Number, Text } kind;
  double number;
  Text text;

  static FormatItem num(double v) { return FormatItem{Kind::Number, v, Text{}}; }
  static FormatItem txt(Text t) { return FormatItem{Kind::Text, 0.0, t}; }
};

// Formats the items into `into` (cleared first). A pattern without any
// field is failure 5; an item of the wrong kind for its field is failure 13;
// a numeric field of 25 or more positions is failure 5.
void formatToBuffer(Text pattern, const FormatItem* items, int count, TextRoom into);

// Formats and writes at the cursor like writeTextUnwrapped.
void formatWithPattern(Text pattern, const FormatItem* items, int count, bool lineEnd = false);

// Convenience for one item.
inline void formatWithPattern(Text pattern, FormatItem item, bool lineEnd = false) {
  formatWithPattern(pattern, &item, 1, lineEnd);
}

}  // namespace rt
