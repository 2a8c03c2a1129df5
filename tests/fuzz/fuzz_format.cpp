// The pattern formatter over any pattern and items.
//
// Input: byte 0 holds the item count (low 3 bits, 0 to 7) and in bit 3 the
// check of a plain numeric field; then per item a kind byte and its value
// (0: a 16-bit integer, 1: a 32-bit float, 2: a 64-bit float, each in its
// little-endian bytes; 3: a text, its length byte and bytes); the rest is
// the pattern.
//
// Checks: the formatter either gives a text of at most the text limit or
// fails with one of its own codes (5 no field or a field too wide, 13 an item
// of the wrong kind, 6 a number that is not finite); the same pattern and items written at the cursor give
// the same bytes on the screen's first row. With bit 3 the pattern is
// replaced by a run of P digit positions and the first item, a 16-bit
// integer, must come out right-aligned in its plain decimal digits.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz_checks.h"
#include "runtime/console.h"
#include "runtime/format.h"
#include "runtime/program.h"
#include "runtime/text.h"

namespace {

struct Call {
  rt::Text pattern;
  std::vector<rt::FormatItem> items;
  rt::LongTextBuffer result;
};

void formatIntoBuffer(void* context) {
  Call& call = *static_cast<Call*>(context);
  rt::formatToBuffer(call.pattern, call.items.data(), static_cast<int>(call.items.size()), call.result);
}

void formatOntoScreen(void* context) {
  Call& call = *static_cast<Call*>(context);
  rt::resetConsole();
  rt::formatWithPattern(call.pattern, call.items.data(), static_cast<int>(call.items.size()));
}

template <typename T>
bool readValue(const uint8_t*& at, size_t& left, T* value) {
  if (left < sizeof(T)) return false;
  memcpy(value, at, sizeof(T));
  at += sizeof(T);
  left -= sizeof(T);
  return true;
}

// Reads the items; false when the input ends inside one.
bool readItems(const uint8_t*& at, size_t& left, int count, std::vector<std::string>& texts, Call& call) {
  texts.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    uint8_t kind = 0;
    if (!readValue(at, left, &kind)) return false;
    switch (kind & 3) {
      case 0: {
        int16_t v;
        if (!readValue(at, left, &v)) return false;
        call.items.push_back(rt::FormatItem::num(v));
        break;
      }
      case 1: {
        float v;
        if (!readValue(at, left, &v)) return false;
        call.items.push_back(rt::FormatItem::num(v));
        break;
      }
      case 2: {
        double v;
        if (!readValue(at, left, &v)) return false;
        call.items.push_back(rt::FormatItem::num(v));
        break;
      }
      default: {
        uint8_t length = 0;
        if (!readValue(at, left, &length) || left < length) return false;
        texts.emplace_back(reinterpret_cast<const char*>(at), length);
        at += length;
        left -= length;
        const std::string& t = texts.back();
        call.items.push_back(rt::FormatItem::txt(rt::Text{reinterpret_cast<const uint8_t*>(t.data()),
                                                          static_cast<int32_t>(t.size())}));
      }
    }
  }
  return true;
}

void checkPlainField(const Call& call, int failure) {
  if (call.items.empty() || call.items[0].kind != rt::FormatItem::Kind::Number) return;
  if (!(call.items[0].number > -1e15 && call.items[0].number < 1e15)) return;
  const auto value = static_cast<int64_t>(call.items[0].number);
  if (static_cast<double>(value) != call.items[0].number) return;
  const size_t positions = static_cast<size_t>(call.pattern.length);
  std::string digits = std::to_string(value);
  if (digits.size() < positions) digits.insert(0, positions - digits.size(), ' ');
  if (digits.size() > positions) return;  // the % forms
  const std::string got(reinterpret_cast<const char*>(call.result.bytes), static_cast<size_t>(call.result.length));
  fuzzcheck::require(failure == 0 && got.substr(0, positions) == digits, "a plain numeric field is wrong",
                     "wanted [" + digits + "] got [" + got + "]");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const int count = data[0] & 7;
  const bool plainField = data[0] & 8;
  const uint8_t* at = data + 1;
  size_t left = size - 1;
  Call call;
  std::vector<std::string> texts;
  if (!readItems(at, left, count, texts, call)) return 0;
  std::string pattern(reinterpret_cast<const char*>(at), left);
  if (plainField) {
    if (call.items.empty()) return 0;
    pattern.assign(1 + left % 16, '#');
    call.items.resize(1);
  }
  call.pattern = rt::Text{reinterpret_cast<const uint8_t*>(pattern.data()), static_cast<int32_t>(pattern.size())};
  const int failure = rt::catchFailure(formatIntoBuffer, &call);
  fuzzcheck::require(failure == 0 || failure == 5 || failure == 6 || failure == 13, "the formatter failed with a code not its own",
                     std::to_string(failure));
  fuzzcheck::require(call.result.length >= 0 && call.result.length <= rt::kMaxTextLength,
                     "the formatter's text has an impossible length", std::to_string(call.result.length));
  if (plainField) checkPlainField(call, failure);

  // The screen shows the same bytes, as long as they are printable and fit
  // on the first row.
  if (failure != 0 || call.result.length > 80) return 0;
  const std::string wanted(reinterpret_cast<const char*>(call.result.bytes), static_cast<size_t>(call.result.length));
  for (unsigned char c : wanted) {
    if (c < 32) return 0;
  }
  fuzzcheck::require(rt::catchFailure(formatOntoScreen, &call) == 0, "writing a formatted text failed");
  const rt::Text row = rt::screenRow(1);
  const std::string shown(reinterpret_cast<const char*>(row.bytes), static_cast<size_t>(call.result.length));
  fuzzcheck::require(shown == wanted, "the screen shows other bytes than the formatter gave",
                     fuzzcheck::shown(wanted) + " / " + fuzzcheck::shown(shown));
  return 0;
}
