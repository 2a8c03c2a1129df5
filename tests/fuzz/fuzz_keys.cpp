// The key decoder over any byte stream: the same bytes give the same keys
// however they are split into reads.
//
// The input is the stream. It is decoded three ways, each read decoded as
// far as it goes before the next arrives (no waiting time passes, so only
// the end of the input settles an unfinished key): in reads as large as the
// reader takes, byte by byte, and in reads of sizes drawn from the input's
// first byte. All three must give the same keys, and every key must be a
// character code or one of the extended keys of the PC keyboard.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_checks.h"
#include "platform/terminal/key_decoder.h"

namespace {

using namespace platform::keys;

template <typename NextSize>
std::vector<int> keysByReads(const uint8_t* data, size_t size, NextSize nextSize) {
  KeyReader reader;
  reset(reader);
  std::vector<int> keys;
  for (size_t at = 0; at < size;) {
    size_t n = nextSize();
    if (n > size - at) n = size - at;
    if (n > static_cast<size_t>(room(reader))) n = static_cast<size_t>(room(reader));
    append(reader, data + at, static_cast<int>(n));
    at += n;
    for (int key; (key = next(reader, 0, false)) >= 0;) keys.push_back(key);
  }
  for (int key; (key = next(reader, 0, true)) >= 0;) keys.push_back(key);
  return keys;
}

bool isPcKey(int key) {
  if (key >= 0 && key < 256) return true;
  const int scan = key >> 8;
  if ((key & 0xFF) != 0) return false;
  return (scan >= 0x3B && scan <= 0x44) || scan == 0x85 || scan == 0x86 || scan == 0x47 || scan == 0x48 ||
         scan == 0x49 || scan == 0x4B || scan == 0x4D || scan == 0x4F || scan == 0x50 || scan == 0x51 ||
         scan == 0x52 || scan == 0x53;
}

std::string listed(const std::vector<int>& keys) {
  std::string out;
  for (int key : keys) out += std::to_string(key) + " ";
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::vector<int> whole = keysByReads(data, size, [] { return size_t{1} << 20; });
  const std::vector<int> single = keysByReads(data, size, [] { return size_t{1}; });
  uint32_t seed = data[0] * 2654435761u + 1;
  const std::vector<int> drawn = keysByReads(data, size, [&seed] {
    seed = seed * 1103515245u + 12345u;
    return size_t{1} + (seed >> 16) % 48;
  });
  const auto detail = [&] {
    return "in whole reads: " + listed(whole) + "\nbyte by byte: " + listed(single) + "\nin drawn reads: " +
           listed(drawn) + "\nbytes: " + fuzzcheck::shown(std::string(reinterpret_cast<const char*>(data), size));
  };
  if (whole != single || whole != drawn) fuzzcheck::fail("the keys depend on how the bytes are split", detail());
  for (int key : whole) {
    if (!isPcKey(key)) fuzzcheck::fail("a key code no PC key has", detail());
  }
  return 0;
}
