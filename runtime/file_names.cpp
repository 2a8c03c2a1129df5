// File names in the 8.3 upper-case form.
//
// Trailing blanks are dropped first; they are never part of a name. The
// name is then split at its first '.':
//   - without a '.', a base of more than 8 characters gets a '.' after the
//     8th, and what follows becomes the extension ("ABCDEFGHIJK" ->
//     "ABCDEFGH.IJK");
//   - with a '.', the base keeps its first 8 characters ("ABCDEFGHIJ.LST" ->
//     "ABCDEFGH.LST");
//   - in both cases only the first 3 characters of the extension stay, and
//     an empty extension loses its '.' ("KLOVE." -> "KLOVE").
// Letters a-z become A-Z; every other byte stays as it is.
#include <cstring>

#include "runtime/failure.h"
#include "runtime/file_table.h"
#include "runtime/files.h"

namespace rt {

namespace {

constexpr int kBaseLength = 8;
constexpr int kExtensionLength = 3;

// Characters no name may hold. '/' is refused as well: a name always means
// an entry of the current directory, never a path into another one.
bool isForbidden(uint8_t c) {
  return c < 32 || memchr("\"+,:;<=>[]|/", c, 12) != nullptr;
}

uint8_t upper(uint8_t c) { return c >= 'a' && c <= 'z' ? static_cast<uint8_t>(c - 'a' + 'A') : c; }

}  // namespace

void normalizeFileName(Text name, char out[13]) {
  const Text whole = trimRight(name);
  if (whole.length == 0) raiseFailure(kBadFileName);
  for (int32_t i = 0; i < whole.length; ++i) {
    if (isForbidden(whole[i])) raiseFailure(kBadFileName);
  }

  const int32_t dot = findByte(whole, '.');  // 1-based, 0 when absent
  Text base = dot == 0 ? whole : left(whole, dot - 1);
  Text extension = dot == 0 ? Text{} : midToEnd(whole, dot + 1);
  if (dot == 0 && base.length > kBaseLength) extension = midToEnd(base, kBaseLength + 1);
  base = left(base, kBaseLength);
  extension = left(extension, kExtensionLength);

  int n = 0;
  for (int32_t i = 0; i < base.length; ++i) out[n++] = static_cast<char>(upper(base[i]));
  if (extension.length > 0) {
    out[n++] = '.';
    for (int32_t i = 0; i < extension.length; ++i) out[n++] = static_cast<char>(upper(extension[i]));
  }
  out[n] = '\0';
  if (n == 0) raiseFailure(kBadFileName);
}

namespace filetable {

bool hasWildcard(const char* name) {
  for (; *name != '\0'; ++name) {
    if (*name == '*' || *name == '?') return true;
  }
  return false;
}

}  // namespace filetable
}  // namespace rt
