// LSTWRAP.EXE's screens in the middle of a run, in DOSBox against the Linux
// LSTWRAP's in-process: the end of the scan with its counters, the end of
// steps 2 to 4 with their bars at 100 %, "Completed !" at its key wait and
// the scan as Esc found it, cell for cell. A hooked build of LSTWRAP.EXE
// (moment_hook.cpp) keeps the screen at each moment; on Linux the same
// watcher seam keeps the virtual screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "converter/screen_moments.h"
#include "runtime/console.h"
#include "tests/converter/converter_harness.h"
#include "tests/dos/dosbox_runner.h"
#include "tests/dos/screen_compare.h"
#include "tests/support/file_bytes.h"

namespace {

namespace fs = std::filesystem;

const std::string kSource = LST_SOURCE_DIR;
const std::string kBin = LST_BIN_DIR;
const std::string kTools = LST_DOS_TOOLS_DIR;

struct Case {
  std::string name;
  std::string tail;
  std::string biosKeys;   // STUFKEYS words typed ahead; empty: input from NUL
  std::string linuxKeys;  // the same keys for the Linux run
};

const std::vector<Case> kCases = {
    {"sample English", "BOARD.LST /E", "", ""},
    {"sample Dutch", "BOARD.LST /N", "", ""},
    {"Esc aborts the scan", "BOARD.LST /E", "011B", "\x1b"},
};

std::map<std::string, std::string> sampleFiles() {
  return {{"BOARD.LST", lsttest::readFileBytes(kSource + "/examples/BOARD.LST")},
          {"LSTWRAP.CTL", lsttest::readFileBytes(kSource + "/examples/LSTWRAP.CTL")},
          {"LSTWRAP.OVL", lsttest::readFileBytes(kBin + "/dos/LSTWRAP.OVL")},
          {"LSTWRAP.OV2", lsttest::readFileBytes(kBin + "/dos/LSTWRAP.OV2")}};
}

void writeFiles(const fs::path& folder) {
  fs::create_directories(folder);
  for (const auto& [name, bytes] : sampleFiles()) lsttest::writeFileBytes((folder / name).string(), bytes);
}

struct Moment {
  converter::ScreenMoment kind;
  platform::ScreenImage screen;
};
std::vector<Moment> gLinuxMoments;

void keepLinuxMoment(converter::ScreenMoment kind) { gLinuxMoments.push_back({kind, rt::screen()}); }

std::vector<Moment> runOnLinux(const fs::path& folder, const Case& c) {
  writeFiles(folder);
  const fs::path before = fs::current_path();
  fs::current_path(folder);
  gLinuxMoments.clear();
  converter::watchScreenMoments(keepLinuxMoment);
  convtest::runConverter(c.tail, c.linuxKeys);
  converter::watchScreenMoments(nullptr);
  fs::current_path(before);
  return gLinuxMoments;
}

constexpr size_t kRecordBytes = 5 + dostest::kScreenBytes;

std::vector<dostest::DosScreen> readDosMoments(const fs::path& file) {
  const std::string bytes = lsttest::readFileBytes(file.string());
  std::vector<dostest::DosScreen> screens;
  for (size_t at = 0; at + kRecordBytes <= bytes.size(); at += kRecordBytes) {
    dostest::DosScreen s;
    s.kind = static_cast<uint8_t>(bytes[at]);
    s.cursorColumn = static_cast<uint8_t>(bytes[at + 1]);
    s.cursorRow = static_cast<uint8_t>(bytes[at + 2]);
    s.cursorEndLine = static_cast<uint8_t>(bytes[at + 3]);
    s.cursorStartLine = static_cast<uint8_t>(bytes[at + 4]);
    for (int i = 0; i < dostest::kScreenBytes; ++i) s.cells[i] = static_cast<uint8_t>(bytes[at + 5 + i]);
    screens.push_back(s);
  }
  return screens;
}

std::string batchFor() {
  std::ostringstream batch;
  batch << "@ECHO OFF\r\n";
  for (size_t i = 0; i < kCases.size(); ++i) {
    batch << "CD \\M" << i << "\r\n";
    if (!kCases[i].biosKeys.empty()) batch << "C:\\STUFKEYS.COM " << kCases[i].biosKeys << "\r\n";
    batch << "C:\\LSTWRAP.EXE " << kCases[i].tail << (kCases[i].biosKeys.empty() ? " < NUL" : "") << "\r\n";
  }
  batch << "CD \\\r\n";
  return batch.str();
}

TEST(DosConverterMoments, SameScreensMidRunAsOnLinux) {
  const std::string dosbox = dostest::findDosBox();
  if (dosbox.empty()) GTEST_SKIP() << "dosbox is not installed";
  char pattern[] = "/tmp/lst-dosmoments-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const fs::path work = pattern;
  const fs::path dosRoot = work / "dos";
  fs::create_directories(dosRoot);
  fs::copy_file(LST_HOOKED_CONVERTER, dosRoot / "LSTWRAP.EXE");
  fs::copy_file(kTools + "/STUFKEYS.COM", dosRoot / "STUFKEYS.COM");
  for (size_t i = 0; i < kCases.size(); ++i) writeFiles(dosRoot / ("M" + std::to_string(i)));
  lsttest::writeFileBytes((dosRoot / "RUN.BAT").string(), batchFor());
  const dostest::DosBoxResult ran = dostest::runBatchInDosBox(dosbox, dosRoot.string(), "RUN.BAT", 120);
  ASSERT_TRUE(ran.finished) << ran.problem;

  using converter::ScreenMoment;
  const std::vector<ScreenMoment> wholeRun = {ScreenMoment::StepEnds, ScreenMoment::StepEnds, ScreenMoment::StepEnds,
                                              ScreenMoment::StepEnds, ScreenMoment::CompletedWait};
  const std::map<std::string, std::vector<ScreenMoment>> expected = {
      {"sample English", wholeRun}, {"sample Dutch", wholeRun}, {"Esc aborts the scan", {ScreenMoment::EscAborted}}};
  for (size_t i = 0; i < kCases.size(); ++i) {
    const Case& c = kCases[i];
    SCOPED_TRACE(c.name);
    const std::vector<Moment> linux = runOnLinux(work / ("L" + std::to_string(i)), c);
    const std::vector<dostest::DosScreen> dos = readDosMoments(dosRoot / ("M" + std::to_string(i)) / "MOMENTS.DAT");
    std::vector<ScreenMoment> linuxKinds, dosKinds;
    for (const Moment& m : linux) linuxKinds.push_back(m.kind);
    for (const auto& s : dos) dosKinds.push_back(static_cast<ScreenMoment>(s.kind));
    EXPECT_EQ(linuxKinds, expected.at(c.name)) << "the moments of the Linux run";
    ASSERT_EQ(dosKinds, linuxKinds) << "the moments of the DOS run";
    for (size_t m = 0; m < dos.size(); ++m) {
      EXPECT_EQ(dostest::screenDifferences(dos[m], linux[m].screen, false), "") << "moment " << m + 1;
    }
  }
  if (!::testing::Test::HasFailure()) fs::remove_all(work);
}

}  // namespace
