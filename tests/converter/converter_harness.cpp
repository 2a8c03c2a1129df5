#include "converter_harness.h"

#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "converter/command_tail.h"
#include "converter/converter_main.h"
#include "converter/progress_bar.h"
#include "converter/state.h"
#include "platform/display.h"
#include "platform/keyboard.h"
#include "platform/test_seams.h"
#include "runtime/console.h"
#include "runtime/program.h"

namespace convtest {

namespace {

std::vector<Bar> bars;
std::vector<platform::ScreenImage> screens;
std::string keyBytes;  // the script must outlive the run

void noteBar(int64_t percent, int row) {
  bars.push_back(Bar{percent, row});
  screens.push_back(rt::screen());
}

}  // namespace

void ConverterTest::SetUp() {
  char pattern[] = "/tmp/lstconv-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  dir_ = pattern;
  char cwd[4096];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  previous_ = cwd;
  ASSERT_EQ(chdir(dir_.c_str()), 0);
}

void ConverterTest::TearDown() {
  if (!previous_.empty()) (void)chdir(previous_.c_str());
  std::error_code ignored;
  if (!dir_.empty()) std::filesystem::remove_all(dir_, ignored);
}

bool fileExists(const std::string& name) { return access(name.c_str(), F_OK) == 0; }

std::vector<std::string> folderNames() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(".")) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

int runConverter(const std::string& tail, const std::string& keys) {
  bars.clear();
  screens.clear();
  keyBytes = keys;
  converter::watchProgressBars(noteBar);
  converter::setCommandTail(txt(tail));
  platform::display::openAs(platform::display::Side::Silent, nullptr);
  platform::keyboard::openScript(reinterpret_cast<const uint8_t*>(keyBytes.data()),
                                 static_cast<int64_t>(keyBytes.size()));
  rt::keepIoForNextRun();
  return rt::runProgram(converter::converterMain, converter::resetConverterState);
}

const std::vector<Bar>& barsDrawn() { return bars; }

const std::vector<platform::ScreenImage>& screensBeforeBars() { return screens; }

std::string row(int r) { return str(rt::screenRow(r)); }

std::string rowTrimmed(int r) {
  std::string s = row(r);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

std::string rowPart(int r, int first, int last) {
  std::string s = row(r).substr(static_cast<size_t>(first - 1), static_cast<size_t>(last - first + 1));
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

std::vector<std::string> screenLines() {
  std::vector<std::string> lines;
  for (int r = 1; r <= 25; ++r) lines.push_back(rowTrimmed(r));
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

int foregroundAt(int r, int c) {
  uint8_t a = rt::screen().cells[r - 1][c - 1].attribute;
  return (a & 15) | ((a & 0x80) ? 16 : 0);
}

int backgroundAt(int r, int c) { return (rt::screen().cells[r - 1][c - 1].attribute >> 4) & 7; }

std::string crlf(const std::vector<std::string>& lines) {
  std::string all;
  for (const auto& line : lines) all += line + "\r\n";
  return all;
}

std::string repeat(uint8_t byte, int count) { return std::string(static_cast<size_t>(count), static_cast<char>(byte)); }

std::string boxTop() { return "\xC9" + repeat(0xCD, 78) + "\xBB"; }
std::string boxName(const std::string& name) {
  std::string inner = " " + name;
  inner.resize(78, ' ');
  return "\xBA" + inner + "\xBA";
}
std::string boxBottom() { return "\xC8" + repeat(0xCD, 78) + "\xBC"; }

std::string boxControlFile() {
  return crlf({"Sample control file", "BEGINHEAD", "", boxTop(),
               "\xBA " + repeat('@', 40) + repeat(' ', 37) + "\xBA", boxBottom(), "ENDHEAD"});
}

Output splitOutput(const std::string& allfiles) {
  Output out;
  out.viewer = allfiles.substr(0, std::min<size_t>(allfiles.size(), 40000));
  if (allfiles.size() > 40000) out.index = allfiles.substr(40000, 15000);
  if (allfiles.size() > 55000) out.listCopy = allfiles.substr(55000);
  return out;
}

std::vector<std::string> indexLines(const std::string& indexRegion) {
  std::vector<std::string> lines;
  size_t at = 0;
  while (at < indexRegion.size()) {
    size_t end = indexRegion.find("\r\n", at);
    if (end == std::string::npos) break;
    lines.push_back(indexRegion.substr(at, end - at));
    at = end + 2;
    if (lines.back() == "<NO MORE AREA'S>") break;
  }
  return lines;
}

std::string str(rt::Text t) { return std::string(reinterpret_cast<const char*>(t.bytes), static_cast<size_t>(t.length)); }

rt::Text txt(const std::string& s) {
  return rt::Text{reinterpret_cast<const uint8_t*>(s.data()), static_cast<int32_t>(s.size())};
}

}  // namespace convtest
