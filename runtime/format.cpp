// Pattern formatting: the scan over the pattern, literals and text fields.
// Numeric fields are filled by format_number.cpp.
//
// The scan position persists from item to item: after an item the scan
// writes the literals up to the next field (or the pattern end), so the
// text after the last field follows the last item. An item that finds the
// scan at the pattern end starts again at the pattern start.
#include "runtime/format.h"

#include "platform/limits.h"
#include "runtime/console.h"
#include "runtime/failure.h"
#include "runtime/format_number.h"

namespace rt {
namespace {

struct Field {
  enum class Kind { Numeric, WholeText, FixedText } kind;
  NumericField numeric;
  int32_t textWidth;
  int32_t end;  // pattern index just after the field
};

// formatWithPattern's result before it is written: any text on a machine
// whose texts may be long, less where they are built from short ones
// (platform/limits.h).
struct FormatState {
  TextBuffer<platform::kFormattedTextBytes> output;
};

FormatState state;

bool parseNumericField(Text p, int32_t start, Field& field) {
  int32_t i = start;
  NumericField n{};
  // Integer positions: # and separator commas, a comma only right after a #.
  while (i < p.length) {
    if (p[i] == '#') {
      ++n.positions;
      ++n.digitPositions;
    } else if (p[i] == ',' && i > start && p[i - 1] == '#') {
      ++n.positions;
      n.separators = true;
    } else {
      break;
    }
    ++i;
  }
  if (i + 1 < p.length && p[i] == '.' && p[i + 1] == '#') {
    n.hasPoint = true;
    for (++i; i < p.length && p[i] == '#'; ++i) {
      ++n.decimals;
      ++n.digitPositions;
    }
  }
  if (n.digitPositions == 0) return false;
  field.kind = Field::Kind::Numeric;
  field.numeric = n;
  field.end = i;
  return true;
}

// A backslash, blanks and a backslash: a text field as wide as all of them.
bool parseFixedTextField(Text p, int32_t start, Field& field) {
  int32_t i = start + 1;
  while (i < p.length && p[i] == ' ') ++i;
  if (i >= p.length || p[i] != '\\') return false;
  field.kind = Field::Kind::FixedText;
  field.textWidth = i - start + 1;
  field.end = i + 1;
  return true;
}

// Whether a field starts at `start`; fills `field` when it does.
bool fieldAt(Text p, int32_t start, Field& field) {
  switch (p[start]) {
    case '#':
    case '.':
      return parseNumericField(p, start, field);
    case '&':
      field.kind = Field::Kind::WholeText;
      field.end = start + 1;
      return true;
    case '\\':
      return parseFixedTextField(p, start, field);
    default:
      return false;
  }
}

// Writes literals from `pos` until a field starts (true, `pos` at the
// field) or the pattern ends (false). `_` makes the next character literal;
// a `_` at the very end is itself literal.
bool scanToField(Text p, int32_t& pos, Field& field, TextRoom into) {
  while (pos < p.length) {
    if (fieldAt(p, pos, field)) return true;
    if (p[pos] == '_' && pos + 1 < p.length) ++pos;
    appendByte(into, p[pos]);
    ++pos;
  }
  return false;
}

void appendTextField(TextRoom into, const Field& field, Text t) {
  int32_t shown = t.length;
  if (field.kind == Field::Kind::FixedText && shown > field.textWidth) shown = field.textWidth;
  // An empty text may have no bytes at all.
  if (shown > 0) append(into, Text{t.bytes, shown});
  if (field.kind == Field::Kind::FixedText) appendRepeated(into, ' ', field.textWidth - shown);
}

void fillField(TextRoom into, const Field& field, const FormatItem& item) {
  bool numericField = field.kind == Field::Kind::Numeric;
  if (numericField != (item.kind == FormatItem::Kind::Number)) raiseFailure(kTypeMismatch);
  if (numericField) {
    appendNumericField(into, field.numeric, item.number);
  } else {
    appendTextField(into, field, item.text);
  }
}

}  // namespace

void formatToBuffer(Text pattern, const FormatItem* items, int count, TextRoom into) {
  into.clear();
  int32_t pos = 0;
  Field field{};
  for (int i = 0; i < count; ++i) {
    if (pos >= pattern.length) pos = 0;
    // From a pending field nothing is written; from the start this finds
    // the first field, or there is none at all.
    if (!scanToField(pattern, pos, field, into)) raiseFailure(kArgumentOutOfRange);
    fillField(into, field, items[i]);
    pos = field.end;
    scanToField(pattern, pos, field, into);
  }
}

void formatWithPattern(Text pattern, const FormatItem* items, int count, bool lineEnd) {
  formatToBuffer(pattern, items, count, state.output);
  writeTextUnwrapped(state.output.view(), lineEnd);
}

}  // namespace rt
