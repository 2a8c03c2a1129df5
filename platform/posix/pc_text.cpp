// Code page 437 text on the standard streams: UTF-8 where the locale says
// so, the ASCII stand-ins elsewhere, decided once from the environment.
#include <stdlib.h>
#include <strings.h>

#include "platform/hosted.h"
#include "platform/shared/cp437.h"

namespace platform {
namespace process {

namespace {

bool localeIsUtf8() {
  const char* names[] = {"LC_ALL", "LC_CTYPE", "LANG"};
  for (const char* name : names) {
    const char* value = getenv(name);
    if (value == nullptr || *value == 0) continue;
    for (const char* p = value; *p != 0; ++p) {
      if (strncasecmp(p, "utf-8", 5) == 0 || strncasecmp(p, "utf8", 4) == 0) return true;
    }
    return false;
  }
  return false;
}

}  // namespace

int spellPcByte(uint8_t byte, uint8_t* out) {
  static const bool utf8 = localeIsUtf8();
  if (utf8) return cp437::encodeUtf8(cp437::kUnicode[byte], out);
  out[0] = cp437::kAsciiStandIn[byte];
  return 1;
}

}  // namespace process
}  // namespace platform
