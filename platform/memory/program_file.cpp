// The program's own file on the memory side: a file of the memory folder
// that a harness names, or none, so that a run never reads the program
// that runs it (a fuzz target is no viewer file).
#include "platform/failure_codes.h"
#include "platform/program_file.h"
#include "platform/test_seams.h"

namespace platform {
namespace osfiles {

namespace {

constexpr int kNotFound = failures::kFileNotFound;

struct ProgramFile {
  const char* name;
};

ProgramFile gProgramFile{nullptr};

}  // namespace

void setProgramFile(const char* path) { gProgramFile.name = path; }

int openProgramFile(Handle* out) {
  *out = -1;
  if (gProgramFile.name == nullptr || gProgramFile.name[0] == '\0') return kNotFound;
  return open(gProgramFile.name, OpenKind::ReadExisting, out);
}

}  // namespace osfiles
}  // namespace platform
