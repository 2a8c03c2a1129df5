// The list checks' byte search: a byte above 127 is found wherever it stands
// in the line, at every place against the machine words the search reads,
// and UTF-8 sequences are told from other high bytes.
#include <gtest/gtest.h>

#include <string>

#include "converter/list_checks.h"
#include "converter/state.h"

namespace {

struct Counts {
  int64_t utf8;
  int64_t other;
};

Counts checked(const std::string& line) {
  converter::resetConverterState();
  converter::checkLine(rt::Text{reinterpret_cast<const uint8_t*>(line.data()), static_cast<int32_t>(line.size())});
  return {converter::state.checks.utf8Sequences, converter::state.checks.otherHighBytes};
}

TEST(ListChecks, HighBytesFoundAtEveryPlaceOfTheLine) {
  const struct {
    std::string what;
    std::string bytes;
    Counts counts;
  } inserts[] = {
      {"a code page 437 letter", "\x81", {0, 1}},
      {"a two-byte sequence", "\xc3\xbc", {1, 0}},
      {"a three-byte sequence", "\xe2\x94\x80", {1, 0}},
      {"a lead byte without its continuation", "\xc3", {0, 1}},
      {"two box bytes", "\xcd\xcd", {0, 2}},
  };
  for (const auto& insert : inserts) {
    for (size_t length = 0; length <= 40; ++length) {
      for (size_t at = 0; at <= length; ++at) {
        std::string line(length, 'a');
        line.insert(at, insert.bytes);
        SCOPED_TRACE(insert.what + " at " + std::to_string(at) + " of " + std::to_string(line.size()));
        const Counts c = checked(line);
        ASSERT_EQ(c.utf8, insert.counts.utf8);
        ASSERT_EQ(c.other, insert.counts.other);
      }
    }
  }
  EXPECT_EQ(checked(std::string(37, 'x')).other, 0);
  EXPECT_EQ(checked("").other, 0);
}

}  // namespace
