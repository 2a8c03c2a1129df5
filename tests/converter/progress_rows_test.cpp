// The scan's progress rows take shortcuts (see progress_rows.cpp); what
// they leave on the screen must be what writing each row whole through its
// pattern leaves, cursor included.
#include <gtest/gtest.h>

#include <string>

#include "converter/progress_rows.h"
#include "converter/state.h"
#include "converter_harness.h"
#include "platform/display.h"
#include "platform/keyboard.h"
#include "platform/test_seams.h"
#include "runtime/console.h"
#include "runtime/format.h"
#include "runtime/program.h"

namespace convtest {
namespace {

struct Step {
  int64_t line, percent, areas, generation;
  std::string name;
};

std::vector<Step> steps;
std::string firstMismatch;

// The three rows as whole pattern writes would leave them.
struct Expected {
  std::string rows[3];
  int cursorRow, cursorColumn;
};

std::string format(const char* pattern, std::vector<rt::FormatItem> items) {
  static rt::LongTextBuffer out;
  rt::formatToBuffer(rt::cstr(pattern), items.data(), static_cast<int>(items.size()), out);
  return str(out.view());
}

void checkSteps() {
  rt::setColour(14, 1);
  rt::clearScreen();
  // A model screen of rows 4 to 6, updated the plain way.
  std::string model[3] = {std::string(80, ' '), std::string(80, ' '), std::string(80, ' ')};
  auto put = [&](int row, const std::string& text) { model[row - 4].replace(2, text.size(), text); };
  for (const Step& s : steps) {
    std::string nameCopy = s.name;
    converter::showScanProgress(s.line, s.percent, s.areas, txt(nameCopy), s.generation);
    put(4, format("Searching line ######, _,###% completed",
                  {rt::FormatItem::num(static_cast<double>(s.line)), rt::FormatItem::num(static_cast<double>(s.percent))}));
    std::string found = format("Currently found #### area's", {rt::FormatItem::num(static_cast<double>(s.areas))});
    put(5, found);
    int endRow = 5, endColumn = 3 + static_cast<int>(found.size());
    if (s.areas > 0) {
      std::string last = format("Last area found : \\                                                       \\",
                                {rt::FormatItem::txt(txt(nameCopy))});
      put(6, last);
      endRow = 6;
      endColumn = 3 + static_cast<int>(last.size());
    }
    for (int r = 4; r <= 6; ++r) {
      if (row(r) != model[r - 4]) {
        firstMismatch = "line " + std::to_string(s.line) + " row " + std::to_string(r) + ": «" + shown(row(r)) +
                        "» instead of «" + shown(model[r - 4]) + "»";
        return;
      }
    }
    if (rt::cursorRow() != endRow || rt::cursorColumn() != endColumn) {
      firstMismatch = "line " + std::to_string(s.line) + ": cursor at " + std::to_string(rt::cursorRow()) + "," +
                      std::to_string(rt::cursorColumn());
      return;
    }
    if (rt::foregroundColour() != 14 || rt::backgroundColour() != 1) {
      firstMismatch = "line " + std::to_string(s.line) + ": colours changed";
      return;
    }
  }
}

void runSteps() {
  firstMismatch.clear();
  platform::display::openAs(platform::display::Side::Silent, nullptr);
  platform::keyboard::openScript(nullptr, 0);
  rt::keepIoForNextRun();
  EXPECT_EQ(rt::runProgram(checkSteps, converter::resetConverterState), 0);
  EXPECT_EQ(firstMismatch, "");
}

// Line counts through every digit and separator step of the field, and on
// past its width, where the number grows with a "%" in front.
TEST(ProgressRows, MatchWholePatternWrites) {
  steps.clear();
  int64_t areas = 0, generation = 0;
  std::string name;
  auto run = [&](int64_t from, int64_t to) {
    for (int64_t line = from; line <= to; ++line) {
      int64_t percent = line * 100 / 1200000;
      if (line % 997 == 0) {
        ++areas;
        if (line % 3 != 0) {
          ++generation;
          name = "Area " + std::to_string(line);
        }
      }
      steps.push_back(Step{line, percent, areas, generation, name});
    }
  };
  run(1, 12000);
  run(99990, 100010);
  run(999000, 1001000);
  run(9999990, 10000010);
  runSteps();
}

TEST(ProgressRows, RepeatedAndSkippedCountsAreWrittenWhole) {
  steps = {{5, 10, 0, 0, ""},  {5, 10, 0, 0, ""},  {7, 10, 0, 0, ""},  {8, 11, 1, 0, ""},
           {9, 11, 1, 1, "A"}, {8, 11, 1, 1, "A"}, {9, 250, 2, 2, "Longer name"}, {10, 250, 2, 2, "Longer name"}};
  runSteps();
}

// A name from the list may hold bytes that the console takes as controls
// (line ends, cursor moves, clearing, the bell): then each whole write of
// row 6 acts anew, on rows the shortcuts would leave alone. The reference
// here is the console itself, written the plain way.
struct Snapshot {
  std::string rows[25];
  int cursorRow, cursorColumn;
  bool operator==(const Snapshot&) const = default;
};

Snapshot snapshot() {
  Snapshot s;
  for (int r = 1; r <= 25; ++r) s.rows[r - 1] = row(r);
  s.cursorRow = rt::cursorRow();
  s.cursorColumn = rt::cursorColumn();
  return s;
}

void writeWhole(const Step& s, const std::string& name) {
  rt::setColour(14, 1);
  rt::FormatItem items[2] = {rt::FormatItem::num(static_cast<double>(s.line)),
                             rt::FormatItem::num(static_cast<double>(s.percent))};
  rt::setCursor(4, 3);
  rt::formatWithPattern(rt::lit("Searching line ######, _,###% completed"), items, 2, true);
  rt::setCursor(5, 3);
  rt::formatWithPattern(rt::lit("Currently found #### area's"), rt::FormatItem::num(static_cast<double>(s.areas)));
  if (s.areas > 0) {
    rt::setCursor(6, 3);
    rt::formatWithPattern(rt::lit("Last area found : \\                                                       \\"),
                          rt::FormatItem::txt(txt(name)));
  }
}

std::vector<Snapshot> shortcutScreens, wholeScreens;

void compareWithWholeWrites() {
  shortcutScreens.clear();
  wholeScreens.clear();
  rt::setColour(14, 1);
  rt::clearScreen();
  for (const Step& s : steps) {
    std::string nameCopy = s.name;
    converter::showScanProgress(s.line, s.percent, s.areas, txt(nameCopy), s.generation);
    shortcutScreens.push_back(snapshot());
  }
  rt::setColour(14, 1);
  rt::clearScreen();
  for (const Step& s : steps) {
    writeWhole(s, s.name);
    wholeScreens.push_back(snapshot());
  }
}

TEST(ProgressRows, NamesWithControlCodesActOnEveryLine) {
  for (const std::string& name : {std::string("Clear\x0cthen"), std::string("Home\x0bthen"),
                                  std::string("Up\x1e\x1e\x1e" "over"), std::string("Two\r\nlines"),
                                  std::string(40, '\n'), std::string("Tab\tand bell\x07")}) {
    steps.clear();
    for (int64_t line = 1; line <= 30; ++line) {
      bool named = line >= 3;
      steps.push_back(Step{line, line, named ? 1 : 0, named ? 1 : 0, named ? name : ""});
    }
    platform::display::openAs(platform::display::Side::Silent, nullptr);
    platform::keyboard::openScript(nullptr, 0);
    rt::keepIoForNextRun();
    ASSERT_EQ(rt::runProgram(compareWithWholeWrites, converter::resetConverterState), 0);
    ASSERT_EQ(shortcutScreens.size(), wholeScreens.size());
    for (size_t i = 0; i < steps.size(); ++i) {
      ASSERT_TRUE(shortcutScreens[i] == wholeScreens[i]) << shown(name) << ", line " << steps[i].line;
    }
  }
}

}  // namespace
}  // namespace convtest
