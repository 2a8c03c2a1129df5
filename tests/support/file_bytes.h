// Whole files as byte strings, and bytes shown readably in a failure
// message: the small helpers every test program needs (header-only, so the
// fuzz targets, which link no other test support, can use them too).
#pragma once
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace lsttest {

inline void writeFileBytes(const std::string& name, const std::string& bytes) {
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The file's bytes; empty when it cannot be read.
inline std::string readFileBytes(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

// Printable ASCII as it is, every other byte as \xHH.
inline std::string shownBytes(const std::string& bytes) {
  std::string out;
  for (unsigned char c : bytes) {
    if (c < 32 || c > 126) {
      char hex[8];
      snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

}  // namespace lsttest
