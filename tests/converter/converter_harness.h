// Running the converter in-process, in a fresh folder per test, and reading
// what it left on the screen and in the folder.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/display.h"
#include "runtime/text.h"
#include "tests/support/file_bytes.h"

namespace convtest {

// Each test runs in its own temporary folder, its current directory.
class ConverterTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  std::string dir_;

 private:
  std::string previous_;
};

// Files of the current folder.
inline void writeFile(const std::string& name, const std::string& bytes) { lsttest::writeFileBytes(name, bytes); }
inline std::string readFile(const std::string& name) { return lsttest::readFileBytes(name); }
bool fileExists(const std::string& name);
std::vector<std::string> folderNames();  // sorted

// Runs the converter with this command tail and these key bytes (silent
// display; after the last key the input counts as closed, so key waits end
// at once). Answers the exit status; the screen and the converter's state
// stay as the run left them.
int runConverter(const std::string& tail, const std::string& keys = "");

// Every bar the last run drew: (per cent, row), in order.
struct Bar {
  int64_t percent;
  int row;
  bool operator==(const Bar&) const = default;
};
const std::vector<Bar>& barsDrawn();
// The screen as it stood when each of those bars was about to be drawn.
const std::vector<platform::ScreenImage>& screensBeforeBars();

// The screen: a row's 80 glyph bytes, the same without trailing blanks,
// and all rows trimmed with empty rows at the end dropped.
std::string row(int r);
std::string rowTrimmed(int r);
std::vector<std::string> screenLines();
// Columns first..last of a row, trailing blanks removed.
std::string rowPart(int r, int first, int last);
// Inside the progress screen's frame: columns 2 to 79.
inline std::string framed(int r) { return rowPart(r, 2, 79); }
// The foreground and background colour of a cell (blinking shows as 16-31).
int foregroundAt(int r, int c);
int backgroundAt(int r, int c);

// Lines joined with CR LF, each one ended.
std::string crlf(const std::vector<std::string>& lines);
std::string repeat(uint8_t byte, int count);

// The headings of the sample list format: a double-line box whose top row
// is the lead line and whose second row holds the name from column 3.
std::string boxTop();
std::string boxName(const std::string& name);
std::string boxBottom();
// LSTWRAP.CTL for it: empty line, top, name row with 40 "@" from column 3, bottom.
std::string boxControlFile();

// The parts of ALLFILES.EXE.
struct Output {
  std::string viewer;    // region 1, 40000 bytes
  std::string index;     // region 2, 15000 bytes
  std::string listCopy;  // region 3
};
Output splitOutput(const std::string& allfiles);
// The index text's lines up to the end marker (included), blanks dropped.
std::vector<std::string> indexLines(const std::string& indexRegion);

// Conversions.
std::string str(rt::Text t);
rt::Text txt(const std::string& s);  // a view of s: s must outlive it
// Shows control bytes and bytes above 127 as \xNN for failure messages.
inline std::string shown(const std::string& s) { return lsttest::shownBytes(s); }

}  // namespace convtest
