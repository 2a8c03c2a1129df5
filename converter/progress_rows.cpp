// The scan rewrites its three progress rows for every line of the list, so
// a list of millions of lines means millions of rewrites. Most of them
// change almost nothing: the line count grows by one, the per cent value,
// the area count and the last name stay. So each row remembers what it shows
// and the cursor position its text left behind; a row whose values did not
// change is already right on the screen, and a line count that grew by one
// without growing a digit changes only its last digits. What ends up on the
// screen, cursor included, is exactly what writing the whole rows through
// their patterns gives.
#include "converter/progress_rows.h"

#include "converter/progress_screen.h"
#include "converter/screen_texts.h"
#include "converter/state.h"
#include "runtime/console.h"
#include "runtime/format.h"

namespace converter {

namespace {

constexpr char kSearchingPattern[] = "Currently searching & for Area's";
constexpr char kLinePattern[] = "Searching line ######, _,###% completed";
constexpr char kFoundPattern[] = "Currently found #### area's";
constexpr char kLastAreaPattern[] =
    "Last area found : \\                                                       \\";

constexpr int kSearchingRow = 3;
constexpr int kLineRow = 4;
constexpr int kFoundRow = 5;
constexpr int kLastAreaRow = 6;

// "Searching line " comes before the line count's field.
constexpr int32_t kLineFieldStart = 15;

bool isDigit(uint8_t c) { return c >= '0' && c <= '9'; }

// A name from the list may hold codes below 32, which the console can take
// as controls (line ends, cursor moves, clearing, the bell). Every whole write
// of row 6 then acts anew and may change any row, so while such a name is
// shown no row is taken to stand as it was written.
bool mayActOnTheScreen(rt::Text name) {
  for (int32_t i = 0; i < name.length; ++i) {
    if (name[i] < ' ') return true;
  }
  return false;
}

// Index of the line count's last digit in the formatted row 4, -1 if the
// count has no plain digits there (then every line is formatted whole).
int32_t lastDigitOfLineCount(rt::Text row) {
  int32_t i = kLineFieldStart;
  while (i < row.length && (row[i] == ' ' || row[i] == '%')) ++i;
  int32_t last = -1;
  while (i < row.length && (isDigit(row[i]) || row[i] == ',')) {
    if (isDigit(row[i])) last = i;
    ++i;
  }
  return last;
}

// Adds one to the line count in the formatted row, as long as that needs
// no new digit (999 to 1,000 does). Answers the index of the first byte
// that changed, or -1 when the row must be formatted whole.
int32_t addOneInPlace(ProgressRowBuffer& row, int32_t lastDigit) {
  int32_t i = lastDigit;
  while (i >= 0) {
    uint8_t c = row.bytes[i];
    if (c >= '0' && c <= '8') {
      row.bytes[i] = static_cast<uint8_t>(c + 1);
      return i;
    }
    if (c != '9') return -1;
    row.bytes[i] = '0';
    --i;
    if (i >= 0 && row.bytes[i] == ',') --i;
  }
  return -1;
}

// Row 4. Leaves the cursor where it is when only digits were rewritten: the
// rows after it place the cursor themselves.
void showLineRow(int64_t lineCount, int64_t percent) {
  ProgressRowsState& r = state.rows;
  if (r.searchingValid && percent == r.searchingPercent && lineCount == r.searchingLine + 1) {
    int32_t first = addOneInPlace(r.searchingRow, r.searchingLastDigit);
    if (first >= 0) {
      r.searchingLine = lineCount;
      rt::setCursor(kLineRow, kFirstTextColumn + first);
      rt::writeTextUnwrapped(
          rt::Text{r.searchingRow.bytes + first, r.searchingLastDigit - first + 1});
      return;
    }
  }
  rt::FormatItem items[2] = {rt::FormatItem::num(static_cast<double>(lineCount)),
                             rt::FormatItem::num(static_cast<double>(percent))};
  rt::formatToBuffer(rt::lit(kLinePattern), items, 2, r.searchingRow);
  r.searchingValid = true;
  r.searchingLine = lineCount;
  r.searchingPercent = percent;
  r.searchingLastDigit = lastDigitOfLineCount(r.searchingRow.view());
  if (r.searchingLastDigit < 0) r.searchingValid = false;
  rt::setCursor(kLineRow, kFirstTextColumn);
  rt::writeTextUnwrapped(r.searchingRow.view(), true);
}

// Row 5; answers whether it was written.
bool showFoundRow(int64_t areasFound) {
  ProgressRowsState& r = state.rows;
  if (r.countValid && areasFound == r.countShown) return false;
  rt::setCursor(kFoundRow, kFirstTextColumn);
  rt::formatWithPattern(rt::lit(kFoundPattern), rt::FormatItem::num(static_cast<double>(areasFound)));
  r.countValid = true;
  r.countShown = areasFound;
  r.countEndRow = rt::cursorRow();
  r.countEndColumn = rt::cursorColumn();
  return true;
}

// Row 6; answers whether it was written.
bool showLastAreaRow(rt::Text lastAreaName, int64_t nameGeneration) {
  ProgressRowsState& r = state.rows;
  if (r.nameShown == nameGeneration) return false;
  rt::setCursor(kLastAreaRow, kFirstTextColumn);
  rt::formatWithPattern(rt::lit(kLastAreaPattern), rt::FormatItem::txt(lastAreaName));
  r.nameShown = nameGeneration;
  r.nameEndRow = rt::cursorRow();
  r.nameEndColumn = rt::cursorColumn();
  return true;
}

}  // namespace

void showSearchingLine(rt::Text shortListName) {
  rt::setColour(colour::kYellow, colour::kBlue);
  rt::setCursor(kSearchingRow, kFirstTextColumn);
  rt::formatWithPattern(rt::lit(kSearchingPattern), rt::FormatItem::txt(shortListName));
}

void showScanProgress(int64_t lineCount, int64_t percent, int64_t areasFound,
                      rt::Text lastAreaName, int64_t nameGeneration) {
  ProgressRowsState& r = state.rows;
  if (areasFound > 0 && r.nameShown != nameGeneration) r.nameActs = mayActOnTheScreen(lastAreaName);
  if (areasFound > 0 && r.nameActs) {
    r.searchingValid = false;
    r.countValid = false;
    r.nameShown = -1;
  }
  rt::setColour(colour::kYellow, colour::kBlue);
  showLineRow(lineCount, percent);
  bool foundWritten = showFoundRow(areasFound);
  if (areasFound > 0) {
    if (!showLastAreaRow(lastAreaName, nameGeneration)) rt::setCursor(r.nameEndRow, r.nameEndColumn);
  } else if (!foundWritten) {
    rt::setCursor(r.countEndRow, r.countEndColumn);
  }
}

}  // namespace converter
