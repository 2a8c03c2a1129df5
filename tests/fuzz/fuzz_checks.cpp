#include "fuzz_checks.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/memory/memory_files.h"
#include "platform/test_seams.h"
#include "tests/support/file_bytes.h"

namespace fuzzcheck {

namespace {

std::string gDrawn;

void collect(const uint8_t* bytes, int64_t count) { gDrawn.append(reinterpret_cast<const char*>(bytes), count); }

bool utf8Locale() {
  const char* lang = getenv("LC_ALL");
  return lang != nullptr && std::string(lang).find("UTF-8") != std::string::npos;
}

// The length of the renderer's escape sequence at `at`, or 0: ESC [, an
// optional '?', digits and semicolons, then one of m H C J h l.
size_t rendererSequence(const std::string& s, size_t at) {
  size_t i = at + 1;
  if (i >= s.size() || s[i] != '[') return 0;
  ++i;
  if (i < s.size() && s[i] == '?') ++i;
  while (i < s.size() && ((s[i] >= '0' && s[i] <= '9') || s[i] == ';')) ++i;
  if (i >= s.size()) return 0;
  const std::string finals = "mHCJhl";
  return finals.find(s[i]) == std::string::npos ? 0 : i + 1 - at;
}

// The length of a valid UTF-8 character at `at` that is no C1 control, or 0.
size_t printableUtf8(const std::string& s, size_t at) {
  const auto byte = [&](size_t i) { return i < s.size() ? static_cast<uint8_t>(s[i]) : 0; };
  const uint8_t lead = byte(at);
  const size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
  if (lead < 0xC2 || lead > 0xF4) return 0;
  uint32_t code = lead & (0x3F >> (length - 1));
  for (size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return 0;
    code = (code << 6) | (byte(at + i) & 0x3F);
  }
  if (code < 0xA0 || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}

}  // namespace

void fail(const char* what, const std::string& detail) {
  fprintf(stderr, "\n*** broken rule: %s\n%s\n", what, detail.c_str());
  abort();
}

void openTerminalSide() {
  gDrawn.clear();
  platform::display::openAs(platform::display::Side::Terminal, collect);
}

void checkTerminalBytes() {
  const bool utf8 = utf8Locale();
  const std::string& s = gDrawn;
  for (size_t i = 0; i < s.size();) {
    const uint8_t b = static_cast<uint8_t>(s[i]);
    size_t length = 0;
    if (b == 0x1B) {
      length = rendererSequence(s, i);
    } else if (b == '\r') {
      length = i + 1 < s.size() && s[i + 1] == '\n' ? 2 : 0;
    } else if (b == 7 || (b >= 0x20 && b < 0x7F)) {
      length = 1;
    } else if (b >= 0x80 && utf8) {
      length = printableUtf8(s, i);
    }
    if (length == 0) {
      const size_t from = i < 40 ? 0 : i - 40;
      fail("a byte on the terminal that is no printable cell and none of the renderer's sequences",
           "at " + std::to_string(i) + ": " + shown(s.substr(from, 80)));
    }
    i += length;
  }
  gDrawn.clear();
}

bool memoryFile(const char* name, std::string* bytes) {
  const uint8_t* data = nullptr;
  int64_t count = 0;
  bytes->clear();
  if (!platform::memfiles::find(name, &data, &count)) return false;
  bytes->assign(reinterpret_cast<const char*>(data), static_cast<size_t>(count));
  return true;
}

bool memoryFileIs(const char* name, const std::string& bytes) {
  const uint8_t* data = nullptr;
  int64_t count = 0;
  return platform::memfiles::find(name, &data, &count) && count == static_cast<int64_t>(bytes.size()) &&
         (count == 0 || memcmp(data, bytes.data(), bytes.size()) == 0);
}

int64_t memoryFileSize(const char* name) {
  const uint8_t* data = nullptr;
  int64_t count = 0;
  return platform::memfiles::find(name, &data, &count) ? count : -1;
}

void putMemoryFile(const char* name, const std::string& bytes) {
  require(platform::memfiles::put(name, reinterpret_cast<const uint8_t*>(bytes.data()),
                                  static_cast<int64_t>(bytes.size())),
          "the memory folder took no file", name);
}

std::string shown(const std::string& bytes) { return lsttest::shownBytes(bytes); }

}  // namespace fuzzcheck
