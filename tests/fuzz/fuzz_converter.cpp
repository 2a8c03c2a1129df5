// The whole converter over any control file, list, viewer file size, earlier
// ALLFILES.EXE, keys and room on the disk.
//
// Input: a 12-byte head, then the parts it measures, the list last:
//   0      flags: bit 0 /N (else /E), bit 1 an earlier ALLFILES.EXE,
//          bit 2 the folder's room limited to bytes 8-11
//   1-2    viewer file size (little-endian; 0 means no viewer file)
//   3-4    control file length c
//   5-6    earlier ALLFILES.EXE length e
//   7      key count k (bytes as a terminal sends them; Esc aborts the scan)
//   8-11   the folder's room in bytes
//   then c bytes LSTWRAP.CTL, e bytes ALLFILES.EXE, k key bytes, the list.
//
// Checks: status 0 or 1 (the tail is always well formed), no file left
// open, the inputs unchanged; on status 1 an earlier ALLFILES.EXE exactly as
// it was (or none) and no half-written output; on status 0 ALLFILES.EXE
// holds the viewer file padded to 40000 bytes and an index that the
// viewer's own loading reads back to the same names and positions. After a
// status 0 with room to spare, the same phases run once more as the
// operator's command runs them (no screens, the list copy written in one
// pass, runs of plain lines read whole, the checks on) into ONEPASS.EXE,
// which must succeed with the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "converter/command_tail.h"
#include "converter/converter_main.h"
#include "converter/run_config.h"
#include "converter/startup_failure.h"
#include "layout/layout.h"
#include "converter/state.h"
#include "fuzz_checks.h"
#include "platform/keyboard.h"
#include "platform/memory/memory_files.h"
#include "platform/test_seams.h"
#include "runtime/failure.h"
#include "runtime/program.h"
#include "tests/roundtrip/index_readback.h"

namespace {

constexpr char kListName[] = "BOARD.LST";
constexpr size_t kHeadBytes = 12;

std::string gKeys;
std::string gTail;
const char* gViewerName = nullptr;
constexpr char kOnePassName[] = "ONEPASS.EXE";

struct Parts {
  bool dutch;
  bool earlier;
  bool roomLimited;
  size_t viewerSize;
  int64_t room;
  std::string control, previous, keys, list;
};

unsigned little(const uint8_t* at, int bytes) {
  unsigned value = 0;
  for (int i = bytes - 1; i >= 0; --i) value = value << 8 | at[i];
  return value;
}

std::string take(const uint8_t*& at, size_t& left, size_t wanted) {
  const size_t n = wanted < left ? wanted : left;
  std::string bytes(reinterpret_cast<const char*>(at), n);
  at += n;
  left -= n;
  return bytes;
}

Parts split(const uint8_t* data, size_t size) {
  Parts p;
  p.dutch = data[0] & 1;
  p.earlier = data[0] & 2;
  p.roomLimited = data[0] & 4;
  p.viewerSize = little(data + 1, 2);
  p.room = little(data + 8, 4);
  const uint8_t* at = data + kHeadBytes;
  size_t left = size - kHeadBytes;
  p.control = take(at, left, little(data + 3, 2));
  p.previous = take(at, left, little(data + 5, 2));
  p.keys = take(at, left, data[7]);
  p.list = take(at, left, left);
  return p;
}

// A viewer file of the given size: its bytes matter only as bytes copied.
// Made once at the largest size; each run takes its first `size` bytes.
const std::string& viewerFile(size_t size, std::string* out) {
  static const std::string largest = [] {
    std::string bytes(0xFFFF, '\0');
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 7 + 1) & 0xFF);
    return bytes;
  }();
  out->assign(largest, 0, size);
  return *out;
}

std::string gViewer;

void requireUnchanged(const char* name, const std::string& before) {
  fuzzcheck::require(fuzzcheck::memoryFileIs(name, before), "an input was changed", name);
}

void checkSuccess(const std::string& viewer) {
  std::string allfiles;
  fuzzcheck::require(fuzzcheck::memoryFile(layout::kOutputName, &allfiles), "status 0 without ALLFILES.EXE");
  fuzzcheck::require(platform::memfiles::isExecutable(layout::kOutputName), "ALLFILES.EXE is not executable");
  fuzzcheck::require(allfiles.size() >= static_cast<size_t>(layout::kListOffset) &&
                         allfiles.compare(0, viewer.size(), viewer) == 0 &&
                         allfiles.find_first_not_of(' ', viewer.size()) >= static_cast<size_t>(layout::kIndexOffset),
                     "ALLFILES.EXE does not begin with the viewer file padded to 40000 bytes");
  const std::string fault = roundtrip::roundTripFault(allfiles);
  fuzzcheck::require(fault.empty(), "the viewer does not read back the index the converter wrote", fault);
  for (const char* scratch : {layout::kIndexScratchName, layout::kListScratchName, layout::kOutputScratchName}) {
    fuzzcheck::require(fuzzcheck::memoryFileSize(scratch) < 0, "a scratch file stays after success", scratch);
  }
}

void checkFailure(const Parts& p) {
  const bool present = fuzzcheck::memoryFileSize(layout::kOutputName) >= 0;
  fuzzcheck::require(present == p.earlier && (!present || fuzzcheck::memoryFileIs(layout::kOutputName, p.previous)),
                     "a failing end did not leave the earlier ALLFILES.EXE as it was");
  fuzzcheck::require(fuzzcheck::memoryFileSize(layout::kOutputScratchName) < 0,
                     "a failing end left the half-written output");
}

// The phases on LSTWRAP's files, as the operator's command runs them.
void onePassMain() {
  rt::setFailureHandler(converter::startupFailureHandler);
  converter::RunConfig c = converter::screenRun(rt::lit(kListName), rt::cstr(gViewerName));
  c.output = converter::Place{converter::PlaceKind::Name, rt::lit(kOnePassName)};
  c.way = converter::OutputWay::OnePass;
  c.screens = false;
  c.checks = true;
  converter::runPhases(c);
}

void checkOnePassWritesTheSame() {
  rt::keepIoForNextRun();
  const int status = rt::runProgram(onePassMain, converter::resetConverterState);
  fuzzcheck::require(status == 0, "the one-pass run failed where LSTWRAP's succeeded", std::to_string(status));
  std::string screens, onePass;
  fuzzcheck::memoryFile(layout::kOutputName, &screens);
  fuzzcheck::memoryFile(kOnePassName, &onePass);
  fuzzcheck::require(onePass == screens, "the one-pass run wrote other bytes than LSTWRAP");
  fuzzcheck::require(platform::memfiles::openCount() == 0, "the one-pass run left a file open");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("LC_ALL", "C.UTF-8", 1);
  setenv("COLORTERM", "truecolor", 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < kHeadBytes) return 0;
  const Parts p = split(data, size);
  const std::string& viewer = viewerFile(p.viewerSize, &gViewer);
  const char* viewerName = p.dutch ? layout::kDutchViewerName : layout::kEnglishViewerName;
  gViewerName = viewerName;

  platform::memfiles::reset();
  fuzzcheck::putMemoryFile("LSTWRAP.CTL", p.control);
  fuzzcheck::putMemoryFile(kListName, p.list);
  if (p.viewerSize > 0) fuzzcheck::putMemoryFile(viewerName, viewer);
  if (p.earlier) fuzzcheck::putMemoryFile(layout::kOutputName, p.previous);
  // Room for the inputs as they are, and then what the head allows.
  int64_t inputs = 0;
  for (int i = 0; i < platform::memfiles::fileCount(); ++i) {
    inputs += fuzzcheck::memoryFileSize(platform::memfiles::fileName(i));
  }
  if (p.roomLimited) platform::memfiles::setRoom(inputs + p.room);

  gKeys = p.keys;
  gTail = std::string(kListName) + (p.dutch ? " /N" : " /E");
  converter::setCommandTail(rt::Text{reinterpret_cast<const uint8_t*>(gTail.data()), static_cast<int32_t>(gTail.size())});
  fuzzcheck::openTerminalSide();
  platform::keyboard::openScript(reinterpret_cast<const uint8_t*>(gKeys.data()), static_cast<int64_t>(gKeys.size()));
  rt::keepIoForNextRun();
  const int status = rt::runProgram(converter::converterMain, converter::resetConverterState);
  fuzzcheck::checkTerminalBytes();

  fuzzcheck::require(status == 0 || status == 1, "the converter ended with a status of neither end",
                     std::to_string(status));
  fuzzcheck::require(platform::memfiles::openCount() == 0, "the converter left a file open");
  platform::memfiles::setRoom(int64_t{1} << 40);
  requireUnchanged("LSTWRAP.CTL", p.control);
  requireUnchanged(kListName, p.list);
  if (p.viewerSize > 0) requireUnchanged(viewerName, viewer);
  if (status == 0) {
    checkSuccess(viewer);
    if (!p.roomLimited) checkOnePassWritesTheSame();
  } else {
    checkFailure(p);
  }
  return 0;
}
