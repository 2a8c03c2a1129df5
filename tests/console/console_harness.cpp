#include "tests/console/console_harness.h"

#include <cstdio>

#include "platform/keyboard.h"
#include "platform/test_seams.h"
#include "runtime/console.h"
#include "runtime/failure.h"
#include "runtime/program.h"

namespace consoletest {
namespace {

const std::function<void()>* currentBody = nullptr;
int raisedCode = kNoFailure;
std::string scriptKeys;

void recordFailure(int code) { raisedCode = code; }

void programBody() {
  rt::setFailureHandler(recordFailure);
  (*currentBody)();
}

std::string* terminalBytes = nullptr;

void catchTerminalBytes(const uint8_t* bytes, int64_t count) {
  if (terminalBytes != nullptr) terminalBytes->append(reinterpret_cast<const char*>(bytes), count);
}

int run(const std::function<void()>& body, const std::string& keys, platform::display::Side side) {
  scriptKeys = keys;
  currentBody = &body;
  raisedCode = kNoFailure;
  platform::display::openAs(side, side == platform::display::Side::Terminal ? catchTerminalBytes : nullptr);
  platform::keyboard::openScript(reinterpret_cast<const uint8_t*>(scriptKeys.data()),
                                 static_cast<int64_t>(scriptKeys.size()));
  rt::keepIoForNextRun();
  rt::runProgram(programBody, nullptr);
  currentBody = nullptr;
  return raisedCode;
}

}  // namespace

int runInProgram(const std::function<void()>& body, const std::string& keys) {
  return run(body, keys, platform::display::Side::Silent);
}

int runOnTerminal(const std::function<void()>& body, std::string& shownBytes) {
  terminalBytes = &shownBytes;
  int code = run(body, "", platform::display::Side::Terminal);
  terminalBytes = nullptr;
  return code;
}

std::string rowText(int row) {
  const auto& cells = rt::screen().cells[row - 1];
  std::string s;
  for (const auto& cell : cells) s.push_back(static_cast<char>(cell.glyph));
  return s;
}

std::string rowTrimmed(int row) {
  std::string s = rowText(row);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

uint8_t attributeAt(int row, int column) { return rt::screen().cells[row - 1][column - 1].attribute; }

std::string toString(rt::Text t) { return std::string(reinterpret_cast<const char*>(t.bytes), t.length); }

rt::Text toText(const std::string& s) {
  return rt::Text{reinterpret_cast<const uint8_t*>(s.data()), static_cast<int32_t>(s.size())};
}

std::string shown(const std::string& s) {
  std::string out = "\u00ab";
  for (unsigned char c : s) {
    if (c < 32 || c >= 127) {
      char code[8];
      std::snprintf(code, sizeof code, "<%u>", c);
      out += code;
    } else {
      out.push_back(static_cast<char>(c));
    }
  }
  return out + "\u00bb";
}

}  // namespace consoletest
