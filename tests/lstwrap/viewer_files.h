// Stand-in viewer files for lstwrap's tests: the header of the kind a
// target runs, then filling, so that a test can find them in ALLFILES.EXE.
#pragma once
#include <cstdint>
#include <string>

namespace lstwraptest {

// "MZ" and filling: what lstwrap takes for a DOS viewer.
inline std::string dosViewer(size_t size, char fill) { return "MZ" + std::string(size - 2, fill); }

// A DOS viewer whose header leads at 3Ch to "PE\0\0" at 40h: what lstwrap
// takes for a pc viewer, DOS and Windows in one file.
inline std::string pcViewer(size_t size, char fill) {
  std::string bytes = dosViewer(size, fill);
  bytes.replace(0x3C, 4, std::string("\x40\0\0\0", 4));
  bytes.replace(0x40, 4, std::string("PE\0\0", 4));
  return bytes;
}

// A 64-bit x86-64 ELF header with one program header (a loadable segment,
// or an interpreter's when `dynamic`), then filling.
inline std::string linuxViewer(size_t size, char fill, bool dynamic = false) {
  std::string bytes(size, fill);
  auto put = [&bytes](size_t at, uint64_t value, int width) {
    for (int i = 0; i < width; ++i) bytes[at + i] = static_cast<char>(i < 8 ? value >> (8 * i) : 0);
  };
  bytes.replace(0, 4, "\x7f" "ELF");
  put(4, 2, 1);    // 64 bits
  put(5, 1, 1);    // little-endian
  put(6, 1, 1);
  put(7, 0, 9);
  put(16, 2, 2);   // an executable
  put(18, 62, 2);  // x86-64
  put(20, 1, 4);
  put(24, 0x401000, 8);
  put(32, 64, 8);  // program headers right after this one
  put(40, 0, 8);
  put(48, 0, 4);
  put(52, 64, 2);
  put(54, 56, 2);
  put(56, 1, 2);
  put(58, 0, 6);
  put(64, dynamic ? 3 : 1, 4);
  put(68, 0, 52);
  return bytes;
}

}  // namespace lstwraptest
