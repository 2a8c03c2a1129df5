// LSTWRAP.EXE in DOSBox against the Linux LSTWRAP, case by case: the same
// files in, the same ALLFILES.EXE out byte for byte (or none), the same
// errorlevel as exit status, the same final screen cell for cell, and the
// same one-line reason below it (DOS writes standard error on the screen).
// All cases run from one batch file in one DOSBox start.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "converter/reason.h"
#include "runtime/console.h"
#include "tests/converter/converter_harness.h"
#include "tests/dos/dosbox_runner.h"
#include "tests/support/file_bytes.h"

namespace {

namespace fs = std::filesystem;

const std::string kSource = LST_SOURCE_DIR;
const std::string kBin = LST_BIN_DIR;
const std::string kTools = LST_DOS_TOOLS_DIR;

std::string sourceFile(const std::string& path) { return lsttest::readFileBytes(kSource + "/" + path); }

// The sample list with its line ends made `end`.
std::string sampleWithLineEnds(const std::string& end) {
  std::string list = sourceFile("examples/BOARD.LST"), out;
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i] == '\r' && i + 1 < list.size() && list[i + 1] == '\n') {
      out += end;
      ++i;
    } else {
      out += list[i];
    }
  }
  return out;
}

// A list of a few megabytes with `areas` box headings (the sample's format).
std::string bigList(int areas, int linesPerArea) {
  std::string list = "A banner line before the first area\r\n";
  for (int a = 1; a <= areas; ++a) {
    list += convtest::boxTop() + "\r\n" + convtest::boxName("Area number " + std::to_string(a)) + "\r\n" +
            convtest::boxBottom() + "\r\n";
    for (int l = 0; l < linesPerArea; ++l) {
      list += "FILE" + std::to_string(l % 10000) + ".ZIP    12345  01-02-93  A file of area " +
              std::to_string(a) + ", line " + std::to_string(l) + "\r\n";
    }
  }
  return list;
}

struct Case {
  std::string name;
  std::string tail;                          // after LSTWRAP
  std::map<std::string, std::string> files;  // the folder's files
  std::string biosKeys;  // STUFKEYS words put in the BIOS buffer first; empty: input from NUL
  std::string linuxKeys;  // the same keys for the Linux run
};

// Ends that have no Linux run to compare with: what DOS must leave.
struct DosOnlyCase {
  std::string name;
  std::string tail;
  std::map<std::string, std::string> files;
  std::string biosKeys;
  bool onFloppy;  // run on a 360 KB floppy image (D:), too small for the output
  std::string before;  // a command run first (stays in effect for the cases after it)
  int status;
  std::string reason;  // the line below the screen starts with it
  std::map<std::string, std::string> left;  // exactly these files afterwards; "*" bytes: any
};

std::map<std::string, std::string> sampleFiles() {
  return {{"BOARD.LST", sourceFile("examples/BOARD.LST")},
          {"LSTWRAP.CTL", sourceFile("examples/LSTWRAP.CTL")},
          {"LSTWRAP.OVL", lsttest::readFileBytes(kBin + "/dos/LSTWRAP.OVL")},
          {"LSTWRAP.OV2", lsttest::readFileBytes(kBin + "/dos/LSTWRAP.OV2")}};
}

std::map<std::string, std::string> with(std::map<std::string, std::string> files, const std::string& name,
                                        const std::string& bytes) {
  files[name] = bytes;
  return files;
}

std::map<std::string, std::string> without(std::map<std::string, std::string> files, const std::string& name) {
  files.erase(name);
  return files;
}

std::vector<Case> cases() {
  const auto sample = sampleFiles();
  const std::string earlier = "an earlier ALLFILES.EXE, to be kept whole";
  // More names than the index region holds: 470 areas of 40-character names.
  std::string manyAreas;
  for (int a = 1; a <= 470; ++a) {
    manyAreas += convtest::boxTop() + "\r\n" +
                 convtest::boxName("A long area name that fills the span " + std::to_string(1000 + a)) + "\r\n" +
                 convtest::boxBottom() + "\r\nFILE.ZIP  1  a file\r\n";
  }
  return {
      {"sample English", "BOARD.LST /E", sample, "", ""},
      {"sample Dutch", "BOARD.LST /N", sample, "", ""},
      {"earlier output replaced", "BOARD.LST /E", with(sample, "ALLFILES.EXE", earlier), "", ""},
      {"list with LF line ends", "BOARD.LST /E", with(sample, "BOARD.LST", sampleWithLineEnds("\n")), "", ""},
      {"list with CR line ends", "BOARD.LST /E", with(sample, "BOARD.LST", sampleWithLineEnds("\r")), "", ""},
      {"list of megabytes, 460 areas", "BIG.LST /E", with(without(sample, "BOARD.LST"), "BIG.LST", bigList(460, 100)),
       "", ""},
      {"a list line of 32767 bytes", "BOARD.LST /E",
       with(sample, "BOARD.LST", sourceFile("examples/BOARD.LST") + std::string(32767, 'x') + "\r\nlast\r\n"), "", ""},
      {"a list line past the longest", "BOARD.LST /E",
       with(sample, "BOARD.LST", sourceFile("examples/BOARD.LST") + std::string(40000, 'x') + "\r\n"), "", ""},
      {"a long command tail", std::string(100, 'A') + ".LST /E", sample, "", ""},
      {"usage screen", "", sample, "", ""},
      {"invalid switch", "BOARD.LST /X", sample, "", ""},
      {"control file missing", "BOARD.LST /E", without(sample, "LSTWRAP.CTL"), "", ""},
      {"no header block", "BOARD.LST /E", with(sample, "LSTWRAP.CTL", "no block here\r\n"), "", ""},
      {"no name span", "BOARD.LST /E", with(sample, "LSTWRAP.CTL", "BEGINHEAD\r\n\xC9\xCD\xCD\xCD\r\nENDHEAD\r\n"),
       "", ""},
      {"list missing", "NOSUCH.LST /E", sample, "", ""},
      {"list without a heading", "BOARD.LST /E", with(sample, "BOARD.LST", "just\r\nfile lines\r\n"), "", ""},
      {"viewer file missing", "BOARD.LST /E", without(sample, "LSTWRAP.OVL"), "", ""},
      {"viewer file empty, earlier output kept", "BOARD.LST /E",
       with(with(sample, "LSTWRAP.OVL", ""), "ALLFILES.EXE", earlier), "", ""},
      {"viewer file of 40000 bytes", "BOARD.LST /E", with(sample, "LSTWRAP.OVL", std::string(40000, 'V')), "", ""},
      {"index too large", "MANY.LST /E", with(without(sample, "BOARD.LST"), "MANY.LST", manyAreas), "", ""},
      {"Esc aborts the scan", "BOARD.LST /E", with(sample, "ALLFILES.EXE", earlier), "011B", "\x1b"},
      {"redirected input: Esc from a file", "BOARD.LST /E < KEYS.TXT",
       with(with(sample, "KEYS.TXT", "\x1b"), "ALLFILES.EXE", earlier), "", "\x1b"},
  };
}

// The conventional memory LSTWRAP.EXE needs, in KB, as its linker script
// works it out for the start-up's check (__program_kilobytes); 0 when the
// linked program cannot be read.
int programKilobytes() {
  const std::string command = std::string(LST_NM) + " \"" + LST_DOS_CONVERTER_ELF + "\"";
  FILE* nm = popen(command.c_str(), "r");
  if (nm == nullptr) return 0;
  int kilobytes = 0;
  char line[512];
  while (fgets(line, sizeof line, nm) != nullptr) {
    unsigned value = 0;
    char kind = 0;
    char name[256] = {};
    if (sscanf(line, "%x %c %255s", &value, &kind, name) == 3 && std::string(name) == "__program_kilobytes") {
      kilobytes = static_cast<int>(value);
    }
  }
  pclose(nm);
  return kilobytes;
}

std::vector<DosOnlyCase> dosOnlyCases(const std::string& converted, int need) {
  const auto sample = sampleFiles();
  const std::string earlier = "an earlier ALLFILES.EXE, to be kept whole";
  auto plus = [](std::map<std::string, std::string> files, std::map<std::string, std::string> more) {
    for (auto& [name, bytes] : more) files[name] = bytes;
    return files;
  };
  // About 100 KB: list, scratch copy and output do not fit 360 KB together.
  const std::string floppyList = bigList(20, 1000).substr(0, 100000);
  auto floppyFiles = with(with(without(sample, "BOARD.LST"), "FLOPPY.LST", floppyList), "ALLFILES.EXE", earlier);
  floppyFiles.erase("LSTWRAP.OV2");
  return {
      // Ctrl-C typed ahead: the run ends at its first file call, as at a
      // termination signal on Linux; nothing written, nothing touched.
      {"Ctrl-C ends the run", "BOARD.LST /E", with(sample, "ALLFILES.EXE", earlier), "2E03", false, "", 1,
       "LSTWRAP: ended by Ctrl-C; the output was not written", with(sample, "ALLFILES.EXE", earlier)},
      // A replacement cut off between its renames left the old file as
      // ALLFILES.$$$: it is put back before the new one takes the name.
      {"a cut-off replacement's kept file", "BOARD.LST /E", with(sample, "ALLFILES.$$$", earlier), "", false, "", 0, "",
       with(sample, "ALLFILES.EXE", converted)},
      // The disk fills in step 4: the output failure; the half-written
      // output is removed and the earlier file is whole.
      {"full disk", "FLOPPY.LST /E", floppyFiles, "", true, "", 1, "LSTWRAP: ALLFILES.EXE: cannot be written: the disk is full",
       plus(floppyFiles, {{"TMP2$$$$.$$$", "*"}})},
      // Ctrl-Break at a key wait, as the BIOS gives it (int 1Bh):
      // BREAKAT.COM breaks in once the text after its letter is on the
      // screen; it stays resident, done, for the cases after it.
      {"Ctrl-Break at a key wait", "NOSUCH.LST /E", with(sample, "ALLFILES.EXE", earlier), "", false,
       "C:\\BREAKAT.COM B was not found !", 1, "LSTWRAP: ended by Ctrl-Break; the output was not written",
       with(sample, "ALLFILES.EXE", earlier)},
      // At the last key wait ALLFILES.EXE is in place: the break keeps
      // the status of a break but says the output was written.
      {"Ctrl-C at Completed !", "BOARD.LST /E", with(sample, "ALLFILES.EXE", earlier), "", false,
       "C:\\BREAKAT.COM C Completed !", 1, "LSTWRAP: ended by Ctrl-C; the output was written",
       with(sample, "ALLFILES.EXE", converted)},
      {"Ctrl-Break at Completed !", "BOARD.LST /E", with(sample, "ALLFILES.EXE", earlier), "", false,
       "C:\\BREAKAT.COM B Completed !", 1, "LSTWRAP: ended by Ctrl-Break; the output was written",
       with(sample, "ALLFILES.EXE", converted)},
      // Last, as HOLDMEM.COM stays resident: a free block of 256 KB is
      // enough; then one of a kilobyte less than the program's own figure is
      // not, and it says that figure; nothing is touched.
      {"256 KB free", "BOARD.LST /E", with(sample, "ALLFILES.EXE", earlier), "", false, "C:\\HOLDMEM.COM 256", 0,
       "", with(sample, "ALLFILES.EXE", converted)},
      {"too little memory", "BOARD.LST /E", with(sample, "ALLFILES.EXE", earlier), "", false,
       "C:\\HOLDMEM.COM " + std::to_string(need - 1), 1,
       "LSTWRAP: not enough memory; it needs " + std::to_string(need) + " KB of free conventional memory.",
       with(sample, "ALLFILES.EXE", earlier)},
  };
}

// A blank 360 KB DOS floppy: boot sector with its parameters, two FATs,
// an empty root folder.
std::string blankFloppy() {
  std::string image(368640, '\0');
  const uint8_t boot[] = {0xEB, 0x3C, 0x90, 'L', 'S', 'T', 'W', 'R', 'A', 'P', ' ',
                          0x00, 0x02,  // bytes per sector
                          2,           // sectors per cluster
                          1, 0,        // reserved sectors
                          2,           // FATs
                          112, 0,      // root entries
                          0xD0, 0x02,  // 720 sectors
                          0xFD,        // media
                          2, 0,        // sectors per FAT
                          9, 0, 2, 0,  // sectors per track, heads
                          0, 0, 0, 0};
  std::copy(std::begin(boot), std::end(boot), image.begin());
  image[510] = '\x55';
  image[511] = '\xAA';
  for (int fat = 0; fat < 2; ++fat) {
    const size_t at = 512 + fat * 1024;
    image[at] = '\xFD';
    image[at + 1] = '\xFF';
    image[at + 2] = '\xFF';
  }
  return image;
}

// What a run left: its status, screen, reason line and files.
struct Outcome {
  int status = -1;
  std::vector<uint8_t> cells;  // 4000 bytes: character, attribute
  std::string reason;          // standard error, line end removed
  std::map<std::string, std::string> files;
};

std::map<std::string, std::string> filesIn(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(folder)) {
    std::string name = entry.path().filename().string();
    for (char& c : name) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    files[name] = lsttest::readFileBytes(entry.path().string());
  }
  return files;
}

void writeFiles(const fs::path& folder, const std::map<std::string, std::string>& files) {
  fs::create_directories(folder);
  for (const auto& [name, bytes] : files) lsttest::writeFileBytes((folder / name).string(), bytes);
}

// The list name and switch of a tail, without a redirection.
std::string tailOnly(const std::string& tail) { return tail.substr(0, tail.find(" <")); }

// The converter in-process, as the program's main runs it: the run, then
// its reason line on standard error (caught in a file).
Outcome runOnLinux(const fs::path& folder, const Case& c) {
  Outcome out;
  writeFiles(folder, c.files);
  const fs::path before = fs::current_path();
  fs::current_path(folder);
  if (c.tail.find(" < ") != std::string::npos) fs::remove(c.tail.substr(c.tail.find(" < ") + 3));
  out.status = convtest::runConverter(tailOnly(c.tail), c.linuxKeys);
  const platform::ScreenImage& image = rt::screen();
  for (const auto& row : image.cells) {
    for (const auto& cell : row) {
      out.cells.push_back(cell.glyph);
      out.cells.push_back(cell.attribute);
    }
  }
  // Standard error into a file while the reason line is written.
  fflush(stderr);
  const int saved = dup(2);
  const int caught = open("REASON.OUT", O_WRONLY | O_CREAT | O_TRUNC, 0644);
  dup2(caught, 2);
  close(caught);
  if (converter::hasReason()) converter::writeReason(rt::lit("LSTWRAP"));
  dup2(saved, 2);
  close(saved);
  out.reason = lsttest::readFileBytes("REASON.OUT");
  fs::remove("REASON.OUT");
  while (!out.reason.empty() && (out.reason.back() == '\n' || out.reason.back() == '\r')) out.reason.pop_back();
  out.files = filesIn(".");
  fs::current_path(before);
  return out;
}

// One run in folder `folder` of C: (on the floppy D: when `onFloppy`: the
// files are copied there first, and what is left copied back after).
void batchRun(std::ostringstream& batch, const std::string& folder, const std::string& tail,
              const std::string& biosKeys, bool onFloppy, const std::string& before = "") {
  const std::string n = folder;
  batch << "CD \\" << folder << "\r\n";
  std::string here = "C:\\" + folder + "\\";
  if (onFloppy) {
    batch << "IMGMOUNT D C:\\FLOPPY.IMG -t floppy >NUL\r\nCOPY *.* D:\\ >NUL\r\nDEL *.*\r\nD:\r\n";
  }
  if (!before.empty()) batch << before << "\r\n";
  if (!biosKeys.empty()) batch << "C:\\STUFKEYS.COM " << biosKeys << "\r\n";
  // BREAKAT.COM's key comes from the keyboard, when the screen is there.
  const bool redirected = biosKeys.empty() && tail.find('<') == std::string::npos &&
                          before.find("BREAKAT") == std::string::npos;
  batch << "C:\\LSTWRAP.EXE " << tail << (redirected ? " < NUL" : "") << "\r\n";
  for (int level = 3; level >= 1; --level) {
    batch << "IF ERRORLEVEL " << level << " GOTO L" << level << "_" << n << "\r\n";
  }
  batch << "ECHO 0 >>" << here << "LEVEL.DAT\r\nGOTO S_" << n << "\r\n";
  for (int level = 1; level <= 3; ++level) {
    batch << ":L" << level << "_" << n << "\r\nECHO " << level << " >>" << here << "LEVEL.DAT\r\nGOTO S_" << n
          << "\r\n";
  }
  batch << ":S_" << n << "\r\nC:\\SNAP.COM " << here << "SNAP.DAT\r\n";
  if (onFloppy) batch << "COPY D:\\*.* " << here << " >NUL\r\nC:\r\n";
}

std::string batchFor(const std::vector<Case>& all, const std::vector<DosOnlyCase>& dosOnly) {
  std::ostringstream batch;
  batch << "@ECHO OFF\r\n";
  for (size_t i = 0; i < all.size(); ++i) batchRun(batch, "C" + std::to_string(i), all[i].tail, all[i].biosKeys, false);
  for (size_t i = 0; i < dosOnly.size(); ++i) {
    batchRun(batch, "D" + std::to_string(i), dosOnly[i].tail, dosOnly[i].biosKeys, dosOnly[i].onFloppy,
             dosOnly[i].before);
  }
  batch << "CD \\\r\n";
  return batch.str();
}

constexpr size_t kSnapBytes = 5 + 4000;
const std::vector<std::string> kOurFiles = {"LEVEL.DAT", "SNAP.DAT"};

Outcome readDosOutcome(const fs::path& folder) {
  Outcome out;
  const std::string level = lsttest::readFileBytes((folder / "LEVEL.DAT").string());
  if (!level.empty()) out.status = level[0] - '0';
  const std::string snap = lsttest::readFileBytes((folder / "SNAP.DAT").string());
  if (snap.size() >= kSnapBytes) out.cells.assign(snap.begin() + 5, snap.begin() + kSnapBytes);
  out.files = filesIn(folder);
  for (const std::string& ours : kOurFiles) out.files.erase(ours);
  out.files.erase("KEYS.TXT");
  return out;
}

int lastRowWithText(const std::vector<uint8_t>& cells) {
  for (int r = 24; r >= 0; --r) {
    for (int c = 0; c < 80; ++c) {
      const uint8_t glyph = cells[(r * 80 + c) * 2];
      if (glyph != ' ' && glyph != 0) return r;
    }
  }
  return -1;
}

std::string rowText(const std::vector<uint8_t>& cells, int r) {
  std::string text;
  for (int c = 0; c < 80; ++c) text += static_cast<char>(cells[(r * 80 + c) * 2]);
  return text;
}

// The screen's rows down to the Linux screen's last row with text, cell for
// cell; below them, the reason line as DOS wrote it.
void compareScreens(const Case& c, const Outcome& dos, const Outcome& linux) {
  ASSERT_EQ(dos.cells.size(), 4000u) << c.name << ": no screen from DOS";
  const int last = lastRowWithText(linux.cells);
  // Below the last row with text DOS writes the reason line; from row 25
  // on that scrolls the screen up, as on a terminal. The rows scrolled off
  // are those that make the first row match.
  int scrolled = 0;
  while (scrolled < last && rowText(dos.cells, 0) != rowText(linux.cells, scrolled)) ++scrolled;
  for (int r = scrolled; r <= last; ++r) {
    for (int col = 0; col < 80; ++col) {
      const size_t at = (r * 80 + col) * 2;
      const size_t dosAt = ((r - scrolled) * 80 + col) * 2;
      if (dos.cells[dosAt] != linux.cells[at] || dos.cells[dosAt + 1] != linux.cells[at + 1]) {
        ADD_FAILURE() << c.name << ": row " << r + 1 << " column " << col + 1 << ": DOS shows "
                      << int(dos.cells[dosAt]) << "/" << int(dos.cells[dosAt + 1]) << ", Linux "
                      << int(linux.cells[at]) << "/" << int(linux.cells[at + 1]) << "\n  DOS   row: "
                      << rowText(dos.cells, r - scrolled) << "\n  Linux row: " << rowText(linux.cells, r);
        return;
      }
    }
  }
  std::string below;
  for (int r = last + 1 - scrolled; r < 25; ++r) below += rowText(dos.cells, r);
  while (!below.empty() && below.back() == ' ') below.pop_back();
  EXPECT_EQ(below, linux.reason) << c.name << ": the reason line below the screen";
}

// The same errorlevel and the same files with the same bytes (ALLFILES.EXE
// above all) as the Linux run left.
void expectSameEndAsOnLinux(const Case& c, const Outcome& dos, const Outcome& linux) {
  EXPECT_EQ(dos.status, linux.status) << c.name << ": errorlevel";
  std::vector<std::string> dosNames, linuxNames;
  for (const auto& f : dos.files) dosNames.push_back(f.first);
  for (const auto& f : linux.files) linuxNames.push_back(f.first);
  EXPECT_EQ(dosNames, linuxNames) << c.name << ": the files left";
  for (const auto& [name, bytes] : linux.files) {
    auto found = dos.files.find(name);
    if (found != dos.files.end()) {
      EXPECT_TRUE(found->second == bytes) << c.name << ": " << name << " differs";
    }
  }
}

// The DOS machine's C: folder in `work`: the converter under test and the
// test tools the batch file runs.
fs::path dosRootWith(const fs::path& work, const std::string& converter, std::initializer_list<const char*> tools) {
  const fs::path dosRoot = work / "dos";
  fs::create_directories(dosRoot);
  fs::copy_file(converter, dosRoot / "LSTWRAP.EXE");
  for (const char* tool : tools) fs::copy_file(kTools + "/" + tool, dosRoot / tool);
  return dosRoot;
}

// Each case's end in DOS (its folder C<n> of `dosRoot`) against the same
// case run on Linux in `work`.
void expectCasesAsOnLinux(const std::vector<Case>& all, const fs::path& work, const fs::path& dosRoot) {
  for (size_t i = 0; i < all.size(); ++i) {
    const Case& c = all[i];
    SCOPED_TRACE(c.name);
    const Outcome linux = runOnLinux(work / ("L" + std::to_string(i)), c);
    const Outcome dos = readDosOutcome(dosRoot / ("C" + std::to_string(i)));
    expectSameEndAsOnLinux(c, dos, linux);
    compareScreens(c, dos, linux);
  }
}

TEST(DosConverter, SameOutputStatusScreenAndReasonAsOnLinux) {
  const std::string dosbox = dostest::findDosBox();
  if (dosbox.empty()) GTEST_SKIP() << "dosbox is not installed";
  char pattern[] = "/tmp/lst-dosconv-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const fs::path work = pattern;
  const std::vector<Case> all = cases();

  const fs::path dosRoot =
      dosRootWith(work, kBin + "/dos/LSTWRAP.EXE", {"SNAP.COM", "STUFKEYS.COM", "HOLDMEM.COM", "BREAKAT.COM"});
  for (size_t i = 0; i < all.size(); ++i) writeFiles(dosRoot / ("C" + std::to_string(i)), all[i].files);
  // The Linux converter's output for the sample, for the DOS-only cases.
  const Outcome sampleOnLinux = runOnLinux(work / "sample", all[0]);
  const int need = programKilobytes();
  ASSERT_GT(need, 0) << "no __program_kilobytes in " << LST_DOS_CONVERTER_ELF;
  EXPECT_LE(need, 256) << "LSTWRAP.EXE must run in 256 KB of free conventional memory";
  const std::vector<DosOnlyCase> dosOnly = dosOnlyCases(sampleOnLinux.files.at("ALLFILES.EXE"), need);
  for (size_t i = 0; i < dosOnly.size(); ++i) writeFiles(dosRoot / ("D" + std::to_string(i)), dosOnly[i].files);
  lsttest::writeFileBytes((dosRoot / "FLOPPY.IMG").string(), blankFloppy());
  lsttest::writeFileBytes((dosRoot / "RUN.BAT").string(), batchFor(all, dosOnly));
  const dostest::DosBoxResult ran = dostest::runBatchInDosBox(dosbox, dosRoot.string(), "RUN.BAT", 240);
  ASSERT_TRUE(ran.finished) << ran.problem;

  expectCasesAsOnLinux(all, work, dosRoot);
  for (size_t i = 0; i < dosOnly.size(); ++i) {
    const DosOnlyCase& c = dosOnly[i];
    SCOPED_TRACE(c.name);
    const Outcome dos = readDosOutcome(dosRoot / ("D" + std::to_string(i)));
    EXPECT_EQ(dos.status, c.status) << c.name << ": errorlevel";
    std::vector<std::string> dosNames, expectedNames;
    for (const auto& f : dos.files) dosNames.push_back(f.first);
    for (const auto& f : c.left) expectedNames.push_back(f.first);
    EXPECT_EQ(dosNames, expectedNames) << c.name << ": the files left";
    for (const auto& [name, bytes] : c.left) {
      auto found = dos.files.find(name);
      if (found != dos.files.end() && bytes != "*") {
        EXPECT_TRUE(found->second == bytes) << c.name << ": " << name << " differs";
      }
    }
    ASSERT_EQ(dos.cells.size(), 4000u) << c.name << ": no screen from DOS";
    std::string screenText;
    for (int r = 0; r < 25; ++r) screenText += rowText(dos.cells, r);
    if (!c.reason.empty()) {
      EXPECT_NE(screenText.find(c.reason), std::string::npos) << c.name << ": no reason line \"" << c.reason << "\"";
    }
  }
  if (!::testing::Test::HasFailure()) fs::remove_all(work);
}

// The same cases by a LSTWRAP.EXE linked with half the stack's room. The
// stack lies right above the data and the constants, so a stack that
// outgrows its room overwrites them unseen (a scratch file name read back
// garbled, an errorlevel 1) and only where the layout happens to put
// something that matters: every run must stay within half of the room.
TEST(DosConverter, CasesRunWithinHalfTheStack) {
  const std::string dosbox = dostest::findDosBox();
  if (dosbox.empty()) GTEST_SKIP() << "dosbox is not installed";
  char pattern[] = "/tmp/lst-dosstack-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const fs::path work = pattern;
  const std::vector<Case> all = cases();
  const fs::path dosRoot = dosRootWith(work, LST_DOS_CONVERTER_HALF_STACK_EXE, {"SNAP.COM", "STUFKEYS.COM"});
  for (size_t i = 0; i < all.size(); ++i) writeFiles(dosRoot / ("C" + std::to_string(i)), all[i].files);
  lsttest::writeFileBytes((dosRoot / "RUN.BAT").string(), batchFor(all, {}));
  const dostest::DosBoxResult ran = dostest::runBatchInDosBox(dosbox, dosRoot.string(), "RUN.BAT", 240);
  ASSERT_TRUE(ran.finished) << ran.problem;
  expectCasesAsOnLinux(all, work, dosRoot);
  if (!::testing::Test::HasFailure()) fs::remove_all(work);
}

}  // namespace
