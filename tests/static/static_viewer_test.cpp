// The shipped viewer files LSTWRAP.OVL and LSTWRAP.OV2: each must fit in
// front of the area index (at most 39999 bytes) and run on any x86-64 Linux
// by itself, which the kernel only does for a static executable whose
// loaded segments all lie inside those bytes.
#include <elf.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <termios.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>

#include "executable_headers.h"
#include "run_program.h"
#include "tests/support/pty_session.h"

namespace fs = std::filesystem;
using staticcheck::ElfFacts;

namespace {

constexpr uint64_t kLargestViewerFile = 39999;
// What the viewer files are kept within, so that the viewer has room to grow.
constexpr uint64_t kViewerFileBudget = 24 * 1024;

struct Edition {
  const char* fileName;
  const char* notFoundMessage;
  const char* damagedMessage;
};

const Edition kEditions[] = {
    {"LSTWRAP.OVL", "The file : 'ALLFILES.EXE' was not found !", "EXE-File has been tampered with !"},
    {"LSTWRAP.OV2", "De file : 'ALLFILES.EXE' is niet gevonden !", "Er is wat met ALLFILES.EXE gebeurd !"},
};

void PrintTo(const Edition& edition, std::ostream* out) { *out << edition.fileName; }

std::string viewerPath(const Edition& edition) { return std::string(LST_BIN_DIR) + "/" + edition.fileName; }

class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (fs::temp_directory_path() / "lst-static-XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    if (!path_.empty()) fs::remove_all(path_, ignored);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

std::string withoutTrailingWhitespace(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ' || text.back() == '\r')) text.pop_back();
  return text;
}

class ShippedViewer : public testing::TestWithParam<Edition> {};

TEST_P(ShippedViewer, FitsInFrontOfTheAreaIndex) {
  std::error_code error;
  uint64_t size = fs::file_size(viewerPath(GetParam()), error);
  ASSERT_FALSE(error) << viewerPath(GetParam()) << ": " << error.message();
  EXPECT_GT(size, 0u);
  EXPECT_LE(size, kLargestViewerFile);
  EXPECT_LE(size, kViewerFileBudget) << "the viewer file outgrew its budget: see the README's size table";
}

TEST_P(ShippedViewer, IsAStaticX86_64Executable) {
  ElfFacts facts = staticcheck::inspectElf(staticcheck::readWholeFile(viewerPath(GetParam())));
  ASSERT_EQ(facts.problem, "");
  EXPECT_EQ(facts.machine, EM_X86_64);
  EXPECT_EQ(facts.type, ET_EXEC);
  EXPECT_FALSE(facts.hasInterpreter) << "asks for a program interpreter";
  EXPECT_FALSE(facts.hasDynamicSegment) << "has a dynamic segment";
  EXPECT_FALSE(facts.hasDynamicSection) << "has a dynamic section";
  EXPECT_TRUE(facts.neededLibraries.empty()) << "needs " << facts.neededLibraries.front();
  EXPECT_GT(facts.loadSegments, 0);
  // The kernel maps only these bytes: the area index and the list behind
  // them in ALLFILES.EXE are never loaded.
  EXPECT_TRUE(facts.segmentsInsideFile);
  EXPECT_TRUE(facts.entryInExecutableSegment);
  EXPECT_FALSE(facts.writableExecutableSegment) << "a segment is both writable and executable";
  EXPECT_TRUE(facts.hasStackHeader) << "no stack header: the kernel would make the stack executable";
  EXPECT_FALSE(facts.executableStack) << "asks for an executable stack";
}

// Not a terminal: no escape sequence, and since the error exit clears the
// screen after its key (the closed input gives that key at once), the final
// screen has no text to leave behind.
TEST_P(ShippedViewer, WithoutATerminalEndsWithTheErrorStatusAndLeavesNothing) {
  ScratchFolder folder;
  ASSERT_FALSE(folder.path().empty());
  fs::path copy = folder.path() / GetParam().fileName;
  fs::copy_file(viewerPath(GetParam()), copy);

  staticcheck::RunResult run =
      staticcheck::runInFolder(copy.string(), folder.path().string(), "", std::chrono::seconds(20));
  ASSERT_TRUE(run.started);
  ASSERT_FALSE(run.timedOut) << "the viewer did not end";
  ASSERT_TRUE(run.exited) << "ended by signal " << run.signal;
  EXPECT_EQ(run.exitStatus, 1);
  EXPECT_EQ(run.output.find('\x1b'), std::string::npos) << "escape sequence written to a non-terminal";
  EXPECT_EQ(withoutTrailingWhitespace(run.output), "");
  EXPECT_FALSE(fs::exists(folder.path() / "ALLFILES.EXE"));
}

// On a terminal the error message stands until a key. The second case finds
// the file under a lower-case name, which takes the Linux side's directory
// reading; the viewer file alone is far shorter
// than an ALLFILES.EXE, so reading its index runs past the end.
struct TerminalRun {
  bool lowerCaseCopy;  // the viewer also copied as "allfiles.exe"
  int messageRow;
};

TEST_P(ShippedViewer, OnATerminalShowsItsErrorMessageUntilAKey) {
  const TerminalRun runs[] = {{false, 2}, {true, 1}};
  for (const TerminalRun& c : runs) {
    SCOPED_TRACE(c.lowerCaseCopy ? "allfiles.exe cut short" : "no ALLFILES.EXE");
    ScratchFolder folder;
    ASSERT_FALSE(folder.path().empty());
    fs::path copy = folder.path() / GetParam().fileName;
    fs::copy_file(viewerPath(GetParam()), copy);
    if (c.lowerCaseCopy) fs::copy_file(copy, folder.path() / "allfiles.exe");
    std::string message = c.lowerCaseCopy ? GetParam().damagedMessage : GetParam().notFoundMessage;

    lsttest::PtyOptions options;
    options.workingDirectory = folder.path().string();
    auto session = lsttest::PtySession::startCommand({copy.string()}, options);
    ASSERT_TRUE(session->waitForText(message)) << session->terminal().screenText();
    EXPECT_EQ(session->rowText(c.messageRow), message);
    session->sendKeys("x");
    ASSERT_TRUE(session->waitForExit());
    EXPECT_EQ(session->exitStatus(), 1);
    EXPECT_EQ(session->rowText(c.messageRow), "") << "the error exit clears the screen";
  }
}

// The shipped files make their own system calls for signals, so their
// ends by signal and their handlers that return are tried here, on the
// error message's key wait: the terminal's modes come back at every end,
// and after a resize or a stop and resume the viewer goes on as before.
void expectTerminalRestored(const lsttest::PtySession& session) {
  const struct termios now = session.modes();
  const struct termios& before = session.initialModes();
  EXPECT_EQ(now.c_lflag, before.c_lflag);
  EXPECT_EQ(now.c_iflag, before.c_iflag);
  EXPECT_EQ(now.c_oflag, before.c_oflag);
  EXPECT_TRUE(session.terminal().cursorVisible());
}

TEST_P(ShippedViewer, EndsByTheSignalAfterRestoringTheTerminal) {
  struct SignalEnd {
    const char* what;
    const char* keys;
    int signal;  // sent to the viewer, 0: none
    int endedBy;
  };
  const SignalEnd ends[] = {
      {"Ctrl-C", "\x03", 0, SIGINT},       {"Ctrl-\\", "\x1c", 0, SIGQUIT}, {"SIGTERM", "", SIGTERM, SIGTERM},
      {"SIGHUP", "", SIGHUP, SIGHUP},      {"SIGSEGV", "", SIGSEGV, SIGSEGV},
  };
  for (const SignalEnd& end : ends) {
    SCOPED_TRACE(end.what);
    ScratchFolder folder;
    ASSERT_FALSE(folder.path().empty());
    lsttest::PtyOptions options;
    options.workingDirectory = folder.path().string();
    auto session = lsttest::PtySession::startCommand({viewerPath(GetParam())}, options);
    ASSERT_TRUE(session->waitForText(GetParam().notFoundMessage)) << session->terminal().screenText();
    if (*end.keys) session->sendKeys(end.keys);
    if (end.signal) session->sendSignal(end.signal);
    ASSERT_TRUE(session->waitForExit());
    EXPECT_EQ(session->exitSignal(), end.endedBy);
    expectTerminalRestored(*session);
  }
}

TEST_P(ShippedViewer, GoesOnAfterAResizeAndAStop) {
  ScratchFolder folder;
  ASSERT_FALSE(folder.path().empty());
  lsttest::PtyOptions options;
  options.workingDirectory = folder.path().string();
  auto session = lsttest::PtySession::startCommand({viewerPath(GetParam())}, options);
  const std::string message = GetParam().notFoundMessage;
  ASSERT_TRUE(session->waitForText(message));

  session->resize(20, 60);
  ASSERT_TRUE(session->waitForText("Please make this terminal at least 80 x 25."));
  session->resize(25, 80);
  ASSERT_TRUE(session->waitForText(message)) << session->terminal().screenText();

  session->sendSignal(SIGTSTP);
  session->waitForQuiet();
  session->sendSignal(SIGCONT);
  session->waitForQuiet();
  EXPECT_EQ(session->modes().c_lflag & ICANON, 0u) << "raw mode again after resuming";
  EXPECT_FALSE(session->exited());

  session->sendKeys("x");
  ASSERT_TRUE(session->waitForExit());
  EXPECT_EQ(session->exitStatus(), 1);
  expectTerminalRestored(*session);
}

INSTANTIATE_TEST_SUITE_P(BothEditions, ShippedViewer, testing::ValuesIn(kEditions),
                         [](const testing::TestParamInfo<Edition>& param) {
                           return std::string(param.param.fileName).substr(8);  // "OVL", "OV2"
                         });

// The header checks above must be able to fail: this test program itself
// is an ordinary dynamically linked one.
TEST(ElfInspection, SeesTheInterpreterAndLibrariesOfADynamicProgram) {
  ElfFacts facts = staticcheck::inspectElf(staticcheck::readWholeFile("/proc/self/exe"));
  ASSERT_EQ(facts.problem, "");
  EXPECT_TRUE(facts.hasInterpreter);
  EXPECT_TRUE(facts.hasDynamicSegment);
  EXPECT_FALSE(facts.neededLibraries.empty());
}

TEST(ElfInspection, SeesAWritableExecutableSegmentAndStack) {
  struct {
    Elf64_Ehdr header;
    Elf64_Phdr load;
    Elf64_Phdr stack;
  } file{};
  std::memcpy(file.header.e_ident, ELFMAG, SELFMAG);
  file.header.e_ident[EI_CLASS] = ELFCLASS64;
  file.header.e_ident[EI_DATA] = ELFDATA2LSB;
  file.header.e_type = ET_EXEC;
  file.header.e_machine = EM_X86_64;
  file.header.e_phoff = sizeof file.header;
  file.header.e_phentsize = sizeof(Elf64_Phdr);
  file.header.e_phnum = 2;
  file.load.p_type = PT_LOAD;
  file.load.p_flags = PF_R | PF_W | PF_X;
  file.load.p_filesz = sizeof file;
  file.load.p_memsz = sizeof file;
  file.stack.p_type = PT_GNU_STACK;
  file.stack.p_flags = PF_R | PF_W | PF_X;
  std::vector<uint8_t> bytes(sizeof file);
  std::memcpy(bytes.data(), &file, sizeof file);

  ElfFacts facts = staticcheck::inspectElf(bytes);
  ASSERT_EQ(facts.problem, "");
  EXPECT_TRUE(facts.writableExecutableSegment);
  EXPECT_TRUE(facts.hasStackHeader);
  EXPECT_TRUE(facts.executableStack);
}

TEST(ElfInspection, RefusesWhatIsNoElfFile) {
  EXPECT_NE(staticcheck::inspectElf({}).problem, "");
  std::vector<uint8_t> shortHeader = {0x7f, 'E', 'L', 'F', 2, 1};
  EXPECT_NE(staticcheck::inspectElf(shortHeader).problem, "");
  std::vector<uint8_t> dosStub(64, ' ');
  dosStub[0] = 'M';
  dosStub[1] = 'Z';
  EXPECT_NE(staticcheck::inspectElf(dosStub).problem, "");
}

}  // namespace
