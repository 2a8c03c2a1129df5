// The program's own file on DOS. From DOS 3 on, the environment block (its
// segment at offset 2Ch of the program segment prefix) ends with an empty
// string, a word count of 1 and the full path of the program file, as DOS
// found it: that path names the file under whatever name and in whatever
// folder the caller started it.
#include "platform/failure_codes.h"
#include "platform/dos/dos_calls.h"
#include "platform/program_file.h"
#include "platform/test_seams.h"

namespace platform {
namespace osfiles {

namespace {

constexpr int kNotFound = failures::kFileNotFound;
constexpr int kAccessError = failures::kPathFileAccessError;
constexpr uint16_t kEnvironmentPointer = 0x2C;
constexpr uint16_t kLargestEnvironment = 0x8000;
constexpr uint16_t kPathRoom = 128;  // DOS paths are shorter

struct ProgramFile {
  bool chosen;       // setProgramFile was called: `path` holds
  const char* path;  // nullptr: none
  char fromDos[kPathRoom];
};
ProgramFile gProgramFile;

uint8_t farByte(uint16_t segment, uint16_t offset) {
  uint8_t byte;
  dos::copyFromFar(&byte, segment, offset, 1);
  return byte;
}

// The offset just past the environment's empty last string, or 0 when the
// block has none within the largest size an environment may have.
uint16_t pastEnvironmentStrings(uint16_t environment) {
  uint16_t at = 0;
  while (at < kLargestEnvironment) {
    if (farByte(environment, at) == 0) return static_cast<uint16_t>(at + 1);
    while (at < kLargestEnvironment && farByte(environment, at) != 0) ++at;
    ++at;
  }
  return 0;
}

// The program's path from its environment; false when DOS gave none.
bool pathFromEnvironment(char* out) {
  uint16_t environment = 0;
  dos::copyFromFar(&environment, lstDosPsp, kEnvironmentPointer, 2);
  if (environment == 0) return false;
  uint16_t at = pastEnvironmentStrings(environment);
  if (at == 0) return false;
  uint16_t strings = 0;
  dos::copyFromFar(&strings, environment, at, 2);
  if (strings == 0) return false;
  at = static_cast<uint16_t>(at + 2);
  for (uint16_t i = 0; i < kPathRoom; ++i) {
    out[i] = static_cast<char>(farByte(environment, static_cast<uint16_t>(at + i)));
    if (out[i] == '\0') return i > 0;
  }
  return false;
}

const char* programPath() {
  if (gProgramFile.chosen) return gProgramFile.path;
  return pathFromEnvironment(gProgramFile.fromDos) ? gProgramFile.fromDos : nullptr;
}

}  // namespace

void setProgramFile(const char* path) {
  gProgramFile.chosen = true;
  gProgramFile.path = path;
}

int openProgramFile(Handle* out) {
  *out = -1;
  const char* path = programPath();
  if (path == nullptr) return kNotFound;
  dos::Registers r{0x3D00, 0, 0, dos::near(path), 0, 0};  // open for reading
  lstDosCriticalSeen = 0;
  if (dos::call(r)) return r.ax == 0x02 || r.ax == 0x03 ? kNotFound : kAccessError;
  *out = r.ax;
  return 0;
}

}  // namespace osfiles
}  // namespace platform
