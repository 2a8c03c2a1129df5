// Helpers for the runtime tests: a private working folder per test, file
// bytes in and out, and running a piece of work as a program so that the
// failure it raises can be looked at.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "runtime/text.h"

namespace rtest {

// Each test runs in a fresh temporary folder that is its current directory.
class InTempDir : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  std::string dir_;
  std::string previous_;
};

void writeFile(const std::string& name, const std::string& bytes);
std::string readFile(const std::string& name);
bool fileExists(const std::string& name);
// The names in the current folder, sorted.
std::vector<std::string> folderNames();

inline std::string str(rt::Text t) { return std::string(reinterpret_cast<const char*>(t.bytes), t.length); }
// A view of `s`; `s` must outlive it.
inline rt::Text txt(const std::string& s) {
  return rt::Text{reinterpret_cast<const uint8_t*>(s.data()), static_cast<int32_t>(s.size())};
}

// Runs `work` as a program body (silent display, no keys) with a handler
// that catches the first failure. Answers that failure's code, or 0 when
// the work finished. Work must not keep objects with destructors alive
// across a call that can fail: collect results in variables outside.
int failureOf(const std::function<void()>& work);

}  // namespace rtest
