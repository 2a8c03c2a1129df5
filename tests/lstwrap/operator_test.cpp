// lstwrap as an operator runs it: its own process in a fresh folder, standard
// input from /dev/null, standard output and standard error apart. A table of
// cases covers paths, options, line ends, each failure's line and status and
// each warning; the rest covers what a case of the table cannot say.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "tests/converter/binary_run.h"
#include "tests/lstwrap/viewer_files.h"
#include "tests/support/temp_dir.h"

namespace {

using convtest::Ended;

// LST_BIN_DIR is a macro joined in at compile time, so the path is fixed when the test is built.
// The same path serves the check in SetUp, the program choice and the copy made in
// ViewerFilesFoundFromTheProgramsPlace.
std::string lstwrapPath() { return std::string(LST_BIN_DIR) + "/lstwrap"; }

// Puts the end after each line, the last one included, so crlf({"a", "b"}, "\n") gives "a\nb\n".
// In spite of the name the end is the caller's choice; CR LF is just the default. An empty vector
// gives an empty text.
std::string crlf(const std::vector<std::string>& lines, const std::string& end = "\r\n") {
  std::string all;
  for (const auto& l : lines) all += l + end;
  return all;
}

// "AREA> name" headings; the name from column 7, 20 wide.
std::string arrowControl(const std::string& end = "\r\n") {
  // A heading here is one line, yet the block has two: the fixed start that marks a heading, then
  // the @ line laid over that same line. Six blanks cover "AREA> ", so "AREA> Games" gives the
  // name "Games".
  return crlf({"BEGINHEAD", "AREA>", "      @@@@@@@@@@@@@@@@@@@@", "ENDHEAD"}, end);
}
std::string smallList(const std::string& end = "\r\n") {
  return crlf({"Banner", "AREA> Games", "GAME.ZIP  1,000  a game", "AREA> Tools", "TOOL.ZIP  2,000  a tool"}, end);
}
// The two viewers differ in size and in fill letter, so an output shows which one went into it:
// the table looks at the first five bytes, and written() names the size, 12345 or 23456.
const std::string kViewer = lstwraptest::pcViewer(12345, 'V');
const std::string kDutchViewer = lstwraptest::pcViewer(23456, 'D');

// Each test gets its own folder with both viewer files in "viewers", and runBinary is pointed at
// lstwrap for as long as the test lasts. The file helpers are public and static because files()
// calls Lstwrap::put from outside the class.
class Lstwrap : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp makes GoogleTest skip the test's body but still run TearDown, so a
    // program that was not built gives this one message. dir_ is still null then, and resetting a
    // null pointer does nothing.
    ASSERT_EQ(access(lstwrapPath().c_str(), X_OK), 0) << lstwrapPath() << " is not built";
    convtest::useProgram(lstwrapPath());
    // This has to come before the lines below and before the test's body: they use relative paths,
    // which are meant to fall inside the fresh folder.
    dir_ = std::make_unique<lsttest::TempDir>();
    std::filesystem::create_directories("viewers");
    put("viewers/LSTWRAP.OVL", kViewer);
    // LSTWRAP.OV2 is the file that "-l nl" asks for, and LSTWRAP.OVL the one taken without it.
    put("viewers/LSTWRAP.OV2", kDutchViewer);
  }
  void TearDown() override {
    // The chosen program is not kept in the fixture object, so it would stay set for later tests
    // if it were not put back here.
    convtest::useProgram("");
    dir_.reset();
  }

 public:
  // Makes the folders on the path first, so a case can name "formats/arrow.ctl" without further
  // preparation; a bare name has no parent and skips that step. Binary mode keeps CR LF, Ctrl-Z
  // and code page 437 bytes as given, and an existing file is cut to nothing before it is written.
  static void put(const std::string& path, const std::string& bytes) {
    std::filesystem::path p(path);
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
  }
  // A file that is not there reads as an empty text instead of ending the test. A run that wrote
  // no output therefore shows up as a difference in the comparison that follows, for instance
  // through copyOf.
  static std::string get(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
  }
  static bool exists(const std::string& path) {
    struct stat info;
    return lstat(path.c_str(), &info) == 0;
  }
  // Every name under the folder, recursively, sorted.
  static std::vector<std::string> tree(const std::string& folder = ".") {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::recursive_directory_iterator(folder)) {
      // Folders are listed as well as files, each relative to the folder asked for. relative()
      // resolves symbolic links in both paths before comparing them, so for the linked output the
      // test lists "public", where the real file stands.
      names.push_back(std::filesystem::relative(e.path(), folder).string());
    }
    // A directory iterator gives its entries in no fixed order. Two listings taken before and
    // after a run can be compared with == only once they are sorted.
    std::sort(names.begin(), names.end());
    return names;
  }

 protected:
  // Held through a pointer so that SetUp can make the folder after the check for the program, and
  // TearDown can let go of it at a set moment.
  std::unique_ptr<lsttest::TempDir> dir_;
};

// One row of the table: StatusLinesAndFiles prepares the folder, runs lstwrap with the arguments,
// then compares the status, the whole of standard error and, where one is named, the output file.
struct Case {
  std::string what;
  // A function and not a list of files already written, because the rows are built before any test
  // has its folder. It runs inside the test, when relative paths lead into that folder.
  std::function<void()> prepare;
  std::vector<std::string> arguments;
  int status;
  std::string errors;   // standard error exactly
  std::string written;  // the output file expected ("" none); its list copy is checked
};

// GoogleTest finds this by the type of its argument, so it must stay in the namespace of Case.
// With it a failing row is named by its "what" text; the test's own name carries just the row's
// number.
void PrintTo(const Case& c, std::ostream* os) { *os << c.what; }

// WithParamInterface adds the parameter alone. TestWithParam would bring in a second
// ::testing::Test beside the one that Lstwrap already derives from.
class OperatorCases : public Lstwrap, public ::testing::WithParamInterface<Case> {};

// The list copy starts at offset 55000 and runs to the end of the file, so an output with a
// 85-byte copy has 55085 bytes. The size test comes first because substr throws when its start
// lies past the end; a missing or short output gives an empty text instead.
std::string copyOf(const std::string& allfiles) { return allfiles.size() > 55000 ? allfiles.substr(55000) : ""; }

// What smallList becomes in the output: the banner is gone, one form feed line opens the copy and
// another stands before each heading. The line ends are CR LF whatever the list had, which is why
// the rows with LF, lone CR and mixed ends compare with this same text. It has 85 bytes: 6 + 13 +
// 25 + 3 + 13 + 25.
const std::string kSmallCopy = "\x0c\r\n\x0c\r\nAREA> Games\r\nGAME.ZIP  1,000  a game\r\n\x0c\r\nAREA> Tools\r\n"
                               "TOOL.ZIP  2,000  a tool\r\n";
// Starts at the colon, so each row puts "lstwrap: " and the list's path, spelt as it was given, in
// front.
const std::string kDropped = ": warning: 1 line before the first heading (line 2) is not copied into the output\n";

// The rows share this one body. The check for scratch folders stands outside the branch for
// written outputs, so it also holds for rows whose run fails.
TEST_P(OperatorCases, StatusLinesAndFiles) {
  const Case& c = GetParam();
  c.prepare();
  Ended e = convtest::runBinary(c.arguments);
  EXPECT_EQ(e.status, c.status) << e.errors;
  // Compared as a whole, so an extra warning, a missing line or a changed order fails the row. For
  // the quiet rows that succeed, the expected text is empty.
  EXPECT_EQ(e.errors, c.errors);
  if (!c.written.empty()) {
    std::string all = get(c.written);
    EXPECT_EQ(copyOf(all), kSmallCopy);
    // The expected edition is read from the arguments: "nl" inside any one of them means Dutch,
    // which covers "-qlnl". A new row with an output must therefore not use a path that happens to
    // contain "nl", or it will be checked against the Dutch viewer.
    const bool dutch = std::any_of(c.arguments.begin(), c.arguments.end(),
                                   [](const std::string& a) { return a.find("nl") != std::string::npos; });
    // Both viewers begin with the MZ mark, so the three fill letters after it tell them apart.
    // Taking five bytes from position 0 is allowed even on an empty text.
    EXPECT_EQ(all.substr(0, 5), dutch ? "MZDDD" : "MZVVV");
  }
  // No scratch folder is ever left behind, wherever the output went.
  for (const std::string& name : tree()) EXPECT_EQ(name.find(".lstwrap-"), std::string::npos) << name;
}

// Turns a list of paths and contents into the preparing step of a row. The list is captured by
// value, so the texts live as long as the row does. files({}) gives a step that does nothing, for
// rows that end before any file matters.
std::function<void()> files(std::vector<std::pair<std::string, std::string>> list) {
  return [list] {
    for (const auto& [path, bytes] : list) Lstwrap::put(path, bytes);
  };
}

const auto kBoard = files({{"BOARD.LST", smallList()}, {"LSTWRAP.CTL", arrowControl()}});
// Relative to the test's folder, where SetUp has written both viewer files.
const std::vector<std::string> kViewers = {"--viewer-dir", "viewers"};

// Takes the first list by value and returns it with the second one behind it, so shared lists such
// as kViewers stay unchanged. Order counts: in the row with "--" the viewer option goes in front,
// because what follows "--" is no longer read as an option.
std::vector<std::string> with(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Works from the current folder at the time of the call, so it belongs inside a test body, once
// the fresh folder is in use. The path need not exist.
std::string absolute(const std::string& path) { return std::filesystem::absolute(path).string(); }

// The success line for smallList with one of the viewers from SetUp. Areas and lines are fixed at
// 2 and 5; the size is 55000 plus the 85 bytes of kSmallCopy, 55085. A language other than
// "English" gets the size of the Dutch viewer.
std::string written(const std::string& output, const std::string& language = "English") {
  return "lstwrap: wrote " + output + ": 2 areas, 5 lines, " + std::to_string(55000 + kSmallCopy.size()) +
         " bytes, " + language + " viewer for DOS and Windows (an MZ program with a PE part of " +
         (language == "English" ? "12345" : "23456") + " bytes)\n";
}

// Status 1 goes with a run that its files or folders stop, status 2 with a command line that is
// refused, such as an output that is a device or the list itself. Long options may be shortened
// while they stay unique: "--viewer-d" is accepted, but "--v" fits both --version and --viewer-dir
// and is ambiguous. "-qlnl" reads as -q and -l with the value nl. Warnings stand before the reason
// line, and a row with no expected output has an empty last field.
INSTANTIATE_TEST_SUITE_P(
    Table, OperatorCases,
    ::testing::Values(
        Case{"list in the current folder", kBoard, with({"BOARD.LST"}, kViewers), 0,
             "lstwrap: BOARD.LST" + kDropped + written("ALLFILES.EXE"), "ALLFILES.EXE"},
        Case{"relative folder with blanks, control file found ignoring case",
             files({{"my board/all files.lst", smallList()}, {"my board/lstwrap.ctl", arrowControl()}}),
             with({"my board/all files.lst"}, kViewers), 0,
             "lstwrap: my board/all files.lst" + kDropped + written("my board/ALLFILES.EXE"),
             "my board/ALLFILES.EXE"},
        Case{"parent folder, output elsewhere, quiet",
             files({{"lists/BOARD.LST", smallList()}, {"lists/LSTWRAP.CTL", arrowControl()}, {"out dir/x", ""}}),
             {"-q", "lists/../lists/BOARD.LST", "--output=out dir/ALL.EXE", "--viewer-dir", "./viewers/"}, 0,
             "", "out dir/ALL.EXE"},
        Case{"control file named, Dutch, short options clustered",
             files({{"BOARD.LST", smallList()}, {"formats/arrow.ctl", arrowControl()}}),
             {"-qlnl", "-c", "formats/arrow.ctl", "BOARD.LST", "--viewer-d=viewers"}, 0,
             "", "ALLFILES.EXE"},
        Case{"LF line ends", files({{"BOARD.LST", smallList("\n")}, {"LSTWRAP.CTL", arrowControl("\n")}}),
             with({"-q", "BOARD.LST"}, kViewers), 0, "", "ALLFILES.EXE"},
        Case{"mixed line ends",
             files({{"BOARD.LST", "Banner\nAREA> Games\r\nGAME.ZIP  1,000  a game\rAREA> Tools\nTOOL.ZIP  2,000  a tool"},
                    {"LSTWRAP.CTL", "BEGINHEAD\nAREA>\r\n      @@@@@@@@@@@@@@@@@@@@\rENDHEAD"}}),
             with({"-q", "BOARD.LST"}, kViewers), 0, "", "ALLFILES.EXE"},
        Case{"-- before a list named like an option", files({{"-q", smallList()}, {"LSTWRAP.CTL", arrowControl()}}),
             with(kViewers, {"-q", "--", "-q"}), 0, "", "ALLFILES.EXE"},
        Case{"a list named view, given with its folder", files({{"view", smallList()}, {"LSTWRAP.CTL", arrowControl()}}),
             with({"-q", "./view"}, kViewers), 0, "", "ALLFILES.EXE"},
        // -q: nothing after success, but a failure shows the warnings with
        // its reason.
        Case{"quiet failure keeps its warnings",
             files({{"BOARD.LST", "Banner\nAREA> x\nmore\n"},
                    {"LSTWRAP.CTL", crlf({"BEGINHEAD", "AREA>", "", "", "      @@@", "ENDHEAD"})}}),
             with({"-q", "BOARD.LST"}, kViewers), 1,
             "lstwrap: BOARD.LST" + kDropped +
                 "lstwrap: BOARD.LST:3: the list ends inside the area heading of line 2, which needs 3 lines up to "
                 "its name; complete the heading or shorten the header block\n",
             ""},
        // Failures: one line each, naming the file, the line and the fix.
        Case{"no list", files({}), {"GONE.LST"}, 1, "lstwrap: GONE.LST: not found\n", ""},
        Case{"no control file", files({{"BOARD.LST", smallList()}}), with({"BOARD.LST"}, kViewers), 1,
             "lstwrap: LSTWRAP.CTL: not found; put LSTWRAP.CTL beside the list or name the control file with "
             "--control\n",
             ""},
        Case{"no header block", files({{"BOARD.LST", smallList()}, {"LSTWRAP.CTL", "BEGIN\n"}}),
             with({"BOARD.LST"}, kViewers), 1,
             "lstwrap: LSTWRAP.CTL: no header block; write a line BEGINHEAD, the heading's lines with a run of @ "
             "where the area name stands, and a line ENDHEAD\n",
             ""},
        Case{"BEGINHEAD in other letter case", files({{"BOARD.LST", smallList()}, {"LSTWRAP.CTL", "beginhead\n"}}),
             with({"BOARD.LST"}, kViewers), 1,
             "lstwrap: LSTWRAP.CTL:1: warning: \"beginhead\" is taken for no marker: letter case matters, so write "
             "BEGINHEAD and ENDHEAD in capitals at the line's start\n"
             "lstwrap: LSTWRAP.CTL: no header block; write a line BEGINHEAD, the heading's lines with a run of @ "
             "where the area name stands, and a line ENDHEAD\n",
             ""},
        Case{"control file in UTF-8",
             files({{"BOARD.LST", "\xcd AREA> Games\nfile\n"},
                    {"LSTWRAP.CTL", "BEGINHEAD\n\xe2\x95\x90 AREA\n        @@@@@\nENDHEAD\n"}}),
             with({"BOARD.LST"}, kViewers), 1,
             "lstwrap: LSTWRAP.CTL:2: warning: the control file looks like UTF-8, but the list's headings are matched "
             "in code page 437; convert it first (iconv -f UTF-8 -t CP437)\n"
             "lstwrap: BOARD.LST: no area heading found: no line starts with the header's first line (LSTWRAP.CTL "
             "line 2); make the header block match the list's headings\n",
             ""},
        Case{"no @ span", files({{"BOARD.LST", smallList()}, {"LSTWRAP.CTL", "x\nBEGINHEAD\nAREA>\nENDHEAD\n"}}),
             with({"BOARD.LST"}, kViewers), 1,
             "lstwrap: LSTWRAP.CTL:2: the header block marks no area name; put a run of @ in a header line where "
             "the name stands\n",
             ""},
        Case{"no heading", files({{"BOARD.LST", "a\nb\n"}, {"LSTWRAP.CTL", arrowControl()}}),
             with({"BOARD.LST"}, kViewers), 1,
             "lstwrap: BOARD.LST: no area heading found: no line starts with the header's first line (LSTWRAP.CTL "
             "line 2); make the header block match the list's headings\n",
             ""},
        Case{"list ends inside a heading",
             files({{"BOARD.LST", "AREA> x\nmore\n"},
                    {"LSTWRAP.CTL", crlf({"BEGINHEAD", "AREA>", "", "", "      @@@", "ENDHEAD"})}}),
             with({"BOARD.LST"}, kViewers), 1,
             "lstwrap: BOARD.LST:2: the list ends inside the area heading of line 1, which needs 3 lines up to its "
             "name; complete the heading or shorten the header block\n",
             ""},
        Case{"line longer than the text limit",
             files({{"BOARD.LST", "AREA> Games\n" + std::string(33000, 'x') + "\n"}, {"LSTWRAP.CTL", arrowControl()}}),
             with({"BOARD.LST"}, kViewers), 1,
             "lstwrap: BOARD.LST:2: a line longer than 32767 characters; is this an all-files list?\n", ""},
        // Path problems are found before the list is read: no warning about
        // the list comes first.
        Case{"no viewer folder", kBoard, {"-q", "BOARD.LST", "--viewer-dir", "nowhere"}, 1,
             "lstwrap: nowhere: no such folder; name the folder of LSTWRAP.OVL and LSTWRAP.OV2 with --viewer-dir\n",
             ""},
        Case{"viewer folder is a file", kBoard, {"-q", "BOARD.LST", "--viewer-dir", "BOARD.LST"}, 1,
             "lstwrap: BOARD.LST: is not a folder; name the folder of LSTWRAP.OVL and LSTWRAP.OV2 with "
             "--viewer-dir\n",
             ""},
        Case{"viewer folder without the edition's file",
             files({{"BOARD.LST", smallList()}, {"LSTWRAP.CTL", arrowControl()}, {"v/LSTWRAP.OVL", kViewer}}),
             {"-q", "BOARD.LST", "-l", "nl", "--viewer-dir", "v"}, 1,
             "lstwrap: v/LSTWRAP.OV2: not found; name the folder of LSTWRAP.OVL and LSTWRAP.OV2 with "
             "--viewer-dir\n",
             ""},
        Case{"empty viewer file", files({{"BOARD.LST", smallList()}, {"LSTWRAP.CTL", arrowControl()}, {"v/LSTWRAP.OVL", ""}}),
             {"BOARD.LST", "--viewer-dir", "v"}, 1,
             "lstwrap: v/LSTWRAP.OVL: has 0 bytes, but a viewer file has 1 to 39999; use a LSTWRAP.OVL or "
             "LSTWRAP.OV2 of this build\n",
             ""},
        // The viewer file must be a program of the target's kind.
        Case{"text file as the DOS viewer",
             files({{"BOARD.LST", smallList()}, {"LSTWRAP.CTL", arrowControl()}, {"v/LSTWRAP.OVL", "hello"}}),
             {"BOARD.LST", "-t", "dos", "--viewer-dir", "v"}, 1,
             "lstwrap: v/LSTWRAP.OVL: is no program (neither an MZ nor an ELF header), but a viewer for DOS is an MZ "
             "program; name the folder of the viewer files for DOS with --viewer-dir\n",
             ""},
        Case{"Linux viewer without -t linux",
             files({{"BOARD.LST", smallList()},
                    {"LSTWRAP.CTL", arrowControl()},
                    {"v/LSTWRAP.OVL", lstwraptest::linuxViewer(3000, 'L')}}),
             {"BOARD.LST", "--viewer-dir", "v"}, 1,
             "lstwrap: v/LSTWRAP.OVL: is a static x86-64 ELF program, but a viewer for DOS and Windows is an MZ "
             "program with a PE part; give --target=linux for Linux, or name the folder of the viewer files for DOS "
             "and Windows with --viewer-dir\n",
             ""},
        Case{"DOS viewer without -t dos",
             files({{"BOARD.LST", smallList()},
                    {"LSTWRAP.CTL", arrowControl()},
                    {"v/LSTWRAP.OVL", lstwraptest::dosViewer(3000, 'M')}}),
             {"BOARD.LST", "--viewer-dir", "v"}, 1,
             "lstwrap: v/LSTWRAP.OVL: is an MZ program, but a viewer for DOS and Windows is an MZ program with a PE "
             "part; give --target=dos for DOS, or name the folder of the viewer files for DOS and Windows with "
             "--viewer-dir\n",
             ""},
        Case{"pc viewer with -t linux", kBoard, with({"BOARD.LST", "-t", "linux"}, kViewers), 1,
             "lstwrap: viewers/LSTWRAP.OVL: is an MZ program with a PE part, but a viewer for Linux is a static x86-64 "
             "ELF program; give --target=pc for DOS and Windows, or name the folder of the viewer files for Linux "
             "with --viewer-dir\n",
             ""},
        Case{"Linux viewer that needs shared libraries",
             files({{"BOARD.LST", smallList()},
                    {"LSTWRAP.CTL", arrowControl()},
                    {"v/LSTWRAP.OVL", lstwraptest::linuxViewer(3000, 'L', true)}}),
             {"BOARD.LST", "-t", "linux", "--viewer-dir", "v"}, 1,
             "lstwrap: v/LSTWRAP.OVL: is an x86-64 ELF program that needs shared libraries, but a viewer for Linux "
             "is a static x86-64 ELF program; name the folder of the viewer files for Linux with --viewer-dir\n",
             ""},
        Case{"MZ header cut short",
             files({{"BOARD.LST", smallList()}, {"LSTWRAP.CTL", arrowControl()}, {"v/LSTWRAP.OVL", "MZ12"}}),
             {"BOARD.LST", "-t", "dos", "--viewer-dir", "v"}, 1,
             "lstwrap: v/LSTWRAP.OVL: is no program (neither an MZ nor an ELF header), but a viewer for DOS is an MZ "
             "program; name the folder of the viewer files for DOS with --viewer-dir\n",
             ""},
        Case{"output folder missing", kBoard, with({"BOARD.LST", "-o", "no/such/ALL.EXE"}, kViewers), 1,
             "lstwrap: cannot write in no/such: not found\n", ""},
        Case{"output folder is a file", kBoard, with({"BOARD.LST", "-o", "BOARD.LST/ALL.EXE"}, kViewers), 1,
             "lstwrap: cannot write in BOARD.LST: a folder on its path is missing or is not a folder\n", ""},
        // Outputs that are not regular files: refused before any work.
        Case{"output is a device", kBoard, with({"-q", "BOARD.LST", "-o", "/dev/null"}, kViewers), 2,
             "lstwrap: /dev/null: is a device, not a file that can be replaced; give --output the name of a regular "
             "file\n",
             ""},
        Case{"output is a FIFO",
             [] {
               kBoard();
               // Opening a FIFO for writing waits until someone reads from it, and nobody does
               // here. A run that opened the output before looking at its kind would hang instead
               // of ending with status 2.
               mkfifo("pipe", 0600);
             },
             with({"-q", "BOARD.LST", "-o", "pipe"}, kViewers), 2,
             "lstwrap: pipe: is a FIFO, not a file that can be replaced; give --output the name of a regular file\n",
             ""},
        Case{"output is a folder", files({{"BOARD.LST", smallList()}, {"LSTWRAP.CTL", arrowControl()}, {"out/x", ""}}),
             with({"BOARD.LST", "-o", "out"}, kViewers), 2,
             "lstwrap: out: is a folder; give --output a file name, such as out/ALLFILES.EXE\n", ""},
        Case{"output named as a folder", kBoard, with({"BOARD.LST", "--output=new/"}, kViewers), 2,
             "lstwrap: new/: is a folder; give --output a file name, such as new/ALLFILES.EXE\n", ""},
        Case{"default output is a folder",
             files({{"BOARD.LST", smallList()}, {"LSTWRAP.CTL", arrowControl()}, {"ALLFILES.EXE/x", ""}}),
             with({"BOARD.LST"}, kViewers), 2,
             "lstwrap: ALLFILES.EXE: is a folder; give --output a file name, such as ALLFILES.EXE/ALLFILES.EXE\n",
             ""},
        // Wrong usage: status 2, one line.
        Case{"output over the list", kBoard, with({"BOARD.LST", "-o", "./BOARD.LST"}, kViewers), 2,
             "lstwrap: ./BOARD.LST: the output would replace the list; name another output with --output\n", ""},
        Case{"view on a list, not on its ALLFILES.EXE", kBoard, {"view", "BOARD.LST"}, 2,
             "lstwrap view: BOARD.LST: not an ALLFILES.EXE: it starts with no viewer program (for DOS, DOS and "
             "Windows, or Linux)\n",
             ""},
        Case{"no list given", files({}), {}, 2,
             "lstwrap: no list given; usage: lstwrap [OPTIONS] LIST (see lstwrap --help)\n", ""},
        Case{"unknown option", files({}), {"--fast", "X"}, 2, "lstwrap: unknown option '--fast'; see lstwrap --help\n",
             ""},
        Case{"unknown short option", files({}), {"-x", "X"}, 2, "lstwrap: unknown option '-x'; see lstwrap --help\n",
             ""},
        Case{"ambiguous option", files({}), {"--v", "X"}, 2, "lstwrap: option '--v' is ambiguous; see lstwrap --help\n",
             ""},
        Case{"bad language", files({}), {"-l", "de", "X"}, 2,
             "lstwrap: --language takes en or nl, not 'de'; see lstwrap --help\n", ""},
        Case{"bad target", files({}), {"--target=os2", "X"}, 2,
             "lstwrap: --target takes pc, dos or linux, not 'os2'; see lstwrap --help\n", ""},
        Case{"value missing", files({}), {"X", "-o"}, 2, "lstwrap: option '-o' needs a value; see lstwrap --help\n", ""},
        Case{"value given to a flag", files({}), {"--quiet=yes", "X"}, 2,
             "lstwrap: option '--quiet' takes no value; see lstwrap --help\n", ""},
        Case{"two lists", files({}), {"A.LST", "B.LST"}, 2,
             "lstwrap: one list at a time: 'B.LST' is a second one; see lstwrap --help\n", ""}));

TEST_F(Lstwrap, HelpAndVersionOnStandardOutput) {
  // No list or control file is put in the folder, so these options have to end the run by
  // themselves. "--he" is a shortened --help.
  for (const char* option : {"--help", "-h", "--he"}) {
    Ended e = convtest::runBinary({option});
    EXPECT_EQ(e.status, 0);
    // rfind with position 0 can match at the very start alone, so this asks whether the help
    // begins with the usage line and leaves the rest of the text free to change.
    EXPECT_EQ(e.output.rfind("Usage: lstwrap [OPTIONS] LIST\n", 0), 0u) << e.output;
    EXPECT_EQ(e.errors, "");
  }
  Ended v = convtest::runBinary({"--version"});
  EXPECT_EQ(v.status, 0);
  // The whole line is compared, so a new version number has to be entered here too.
  EXPECT_EQ(v.output, "lstwrap (Brannholt's LSTWRAP) 2.1a\n");
}

TEST_F(Lstwrap, AbsolutePathsAndAnEarlierOutputReplacedWhole) {
  put("in/BOARD.LST", smallList());
  put("in/LSTWRAP.CTL", arrowControl());
  put("out/ALLFILES.EXE", "earlier");
  // The folder is made absolute and the file name added to it, so list, output and viewer folder
  // all reach lstwrap as absolute paths.
  const std::string output = absolute("out") + "/ALLFILES.EXE";
  Ended e = convtest::runBinary({"-q", absolute("in/BOARD.LST"), "-o", output, "--viewer-dir", absolute("viewers")});
  EXPECT_EQ(e.status, 0) << e.errors;
  EXPECT_EQ(copyOf(get("out/ALLFILES.EXE")), kSmallCopy);
  // The old file was replaced in its own folder; a listing with one name shows that no temporary
  // file stayed beside it.
  EXPECT_EQ(tree("out"), (std::vector<std::string>{"ALLFILES.EXE"}));
  // A new output is a program; a replaced one keeps the mode it had.
  Ended fresh = convtest::runBinary({"-q", absolute("in/BOARD.LST"), "-o", absolute("out") + "/NEW.EXE",
                                     "--viewer-dir", absolute("viewers")});
  EXPECT_EQ(fresh.status, 0) << fresh.errors;
  struct stat info;
  ASSERT_EQ(stat("out/NEW.EXE", &info), 0);
  // Asks for the owner's execute bit alone; the other mode bits are left unchecked.
  EXPECT_NE(info.st_mode & S_IXUSR, 0u);
}

// An output that is a symbolic link: the file it leads to is replaced, the
// link stays, and the replaced file keeps its mode and group. A device
// named as the output is never touched.
TEST_F(Lstwrap, LinkedOutputReplacesItsTargetWithItsModeAndGroup) {
  put("BOARD.LST", smallList());
  put("LSTWRAP.CTL", arrowControl());
  put("public/real.exe", "last night");
  // Mode 0640 has no execute bit, whereas a new output gets one. If the replaced file were given
  // the mode of a new output, the comparison below would show it.
  ASSERT_EQ(chmod("public/real.exe", 0640), 0);
  // A group other than our own, where this user may give it (root may).
  const gid_t group = getegid() == 0 ? 1 : getegid();
  // An owner of -1 leaves the owner as it is and changes the group alone. The result is kept
  // because the group can be checked later only if it was really set.
  const bool groupSettable = chown("public/real.exe", static_cast<uid_t>(-1), group) == 0;
  std::filesystem::create_directories("links");
  // A relative link is resolved from the folder it stands in, not from the current one, so the
  // "../" leads from "links" back to the test's folder and on to public/real.exe.
  std::filesystem::create_symlink("../public/real.exe", std::filesystem::path("links") / "ALL.EXE");
  Ended e = convtest::runBinary({"-q", "BOARD.LST", "-o", "links/ALL.EXE", "--viewer-dir", "viewers"});
  EXPECT_EQ(e.status, 0) << e.errors;
  EXPECT_TRUE(std::filesystem::is_symlink("links/ALL.EXE"));
  EXPECT_EQ(copyOf(get("public/real.exe")), kSmallCopy);
  struct stat info;
  ASSERT_EQ(stat("public/real.exe", &info), 0);
  // st_mode also holds the kind of file; the mask 07777 leaves the permission bits and the three
  // special bits above them.
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  if (groupSettable) {
    EXPECT_EQ(info.st_gid, group);
  }
  // The folder of the link's target is the one listed, to show that the replacement left nothing
  // beside the real file.
  EXPECT_EQ(tree("public"), (std::vector<std::string>{"real.exe"}));
  // The text stored in the link is compared too: a link made anew with an absolute path would
  // still lead to the same file but would fail here.
  EXPECT_EQ(std::filesystem::read_symlink("links/ALL.EXE"), "../public/real.exe");

  // A link that leads to a device is refused as the device is.
  std::filesystem::create_symlink("/dev/null", "null.exe");
  Ended device = convtest::runBinary({"-q", "BOARD.LST", "-o", "null.exe", "--viewer-dir", "viewers"});
  EXPECT_EQ(device.status, 2);
  // A status of 2 would not show whether the device was harmed first. As root, /dev/null could be
  // replaced by a regular file, so its kind is looked at again after the run.
  ASSERT_EQ(stat("/dev/null", &info), 0);
  EXPECT_TRUE(S_ISCHR(info.st_mode));
}

// A folder this user may not write in (root may write anywhere, so this
// is seen only by other users).
TEST_F(Lstwrap, UnwritableOutputFolderIsToldBeforeTheList) {
  if (geteuid() == 0) GTEST_SKIP() << "root writes in any folder";
  put("BOARD.LST", smallList());
  put("LSTWRAP.CTL", arrowControl());
  std::filesystem::create_directories("locked");
  // Mode 0555 lets the folder be entered and listed, but no file can be created in it.
  ASSERT_EQ(chmod("locked", 0555), 0);
  Ended e = convtest::runBinary({"BOARD.LST", "-o", "locked/ALL.EXE", "--viewer-dir", "viewers"});
  // Write access is given back before the checks, so that anything a run might have left there can
  // still be deleted.
  chmod("locked", 0755);
  EXPECT_EQ(e.status, 1);
  // The list has a banner line, yet the warning about it is not in the expected text: the output
  // folder is tried before the list is read.
  EXPECT_EQ(e.errors, "lstwrap: cannot write in locked: access denied, or it is a folder or a device\n");
}

// --areas writes no file, prints one line an area, and warns as a run does.
TEST_F(Lstwrap, AreasOnlyPrintsTheAreasAndWritesNothing) {
  put("BOARD.LST", smallList("\n"));
  put("LSTWRAP.CTL", arrowControl());
  // Taken once the input files are in place, so the later comparison shows just what the run
  // itself changed.
  const auto before = tree();
  Ended e = convtest::runBinary({"--areas", "BOARD.LST", "--viewer-dir", "viewers"});
  EXPECT_EQ(e.status, 0) << e.errors;
  EXPECT_EQ(e.output, "   1       2  Games\n   2       4  Tools\n");
  // The warning comes first and the summary last, as in a full run, but the summary ends with
  // "(nothing written)" instead of naming an output.
  EXPECT_EQ(e.errors, "lstwrap: BOARD.LST" + kDropped + "lstwrap: BOARD.LST: 2 areas, 5 lines (nothing written)\n");
  EXPECT_EQ(tree(), before);
}

// --areas makes the run's checks and ends as the run would, with the same
// reason line, though it writes nothing.
TEST_F(Lstwrap, AreasEndsAsTheRunWould) {
  // Adding 1000 gives every number four digits, so each of the 500 names has 12 + 4 + 13 = 29
  // characters. The names alone come to 14500 bytes for the index.
  std::string wide;
  for (int i = 1; i <= 500; ++i) wide += "AREA> Area number " + std::to_string(1000 + i) + " of the board\nfile\n";
  struct AreasCase {
    std::string what;
    std::string list;
    std::vector<std::string> arguments;
    int status;
  };
  // Each row is run twice, with and without --areas, and both runs must end with the status given.
  // "L.LST" as an output is the list itself, since the loop always writes the list under that
  // name.
  const AreasCase cases[] = {
      {"index too large for its region", wide, {"--viewer-dir", "viewers"}, 1},
      {"viewer of the wrong kind", smallList(), {"--viewer-dir", "viewers", "-t", "linux"}, 1},
      {"viewer folder missing", smallList(), {"--viewer-dir", "nowhere"}, 1},
      {"output folder missing", smallList(), {"--viewer-dir", "viewers", "-o", "gone/ALL.EXE"}, 1},
      {"output is a device", smallList(), {"--viewer-dir", "viewers", "-o", "/dev/null"}, 2},
      {"output over the list", smallList(), {"--viewer-dir", "viewers", "-o", "L.LST"}, 2},
      {"all well", smallList(), {"--viewer-dir", "viewers"}, 0},
  };
  // The span is 30 wide, so the 29-character names of the long list are kept whole and the index
  // gets its full size.
  put("LSTWRAP.CTL", crlf({"BEGINHEAD", "AREA>", "      " + std::string(30, '@'), "ENDHEAD"}));
  // Gives the last line with its line end. The search starts at size - 2 to pass over the final
  // newline: in "a\nb\n" it finds position 1 and returns "b\n". A text of one line has no earlier
  // newline and is returned whole.
  auto lastLine = [](const std::string& errors) {
    const size_t start = errors.rfind('\n', errors.size() - 2);
    return start == std::string::npos ? errors : errors.substr(start + 1);
  };
  for (const AreasCase& c : cases) {
    SCOPED_TRACE(c.what);
    put("L.LST", c.list);
    // An output left from an earlier round would be part of the listing below. Removing a file
    // that is not there is no error.
    std::filesystem::remove("ALLFILES.EXE");
    const auto before = tree();
    Ended areas = convtest::runBinary(with({"--areas", "L.LST"}, c.arguments));
    // Has to be checked before the second run, which does write ALLFILES.EXE when the row
    // succeeds.
    EXPECT_EQ(tree(), before);
    Ended run = convtest::runBinary(with({"L.LST"}, c.arguments));
    EXPECT_EQ(areas.status, c.status) << areas.errors;
    EXPECT_EQ(run.status, c.status) << run.errors;
    // After success the last lines differ by design: one says that nothing was written, the other
    // names the output.
    if (c.status != 0) {
      EXPECT_EQ(lastLine(areas.errors), lastLine(run.errors));
    }
  }
}

// Names on the standard streams: code page 437 letters in UTF-8 where the
// locale asks for it, ASCII stand-ins elsewhere; control bytes as '?'.
TEST_F(Lstwrap, NamesSpeltForTheLocale) {
  // The bytes are code page 437: A3 and 82 are accented letters, C9 and CD pieces of a double
  // frame, 07 a control byte. The literal is broken after \x82 because a hex escape takes as many
  // hex digits as follow, and the "a" of "ation" is one.
  put("BOARD.LST", "AREA> M\xa3sica & Cr\x82" "ation\nfile\nAREA> \xc9\xcd Bell\x07\nfile\n");
  put("LSTWRAP.CTL", arrowControl());
  struct LocaleCase {
    std::vector<std::pair<const char*, const char*>> environment;
    std::string expected;
  };
  // In both expected texts the control byte becomes "?". The accented letters fall back to "u" and
  // "e", and the frame pieces to "+" and "-", when the locale is not UTF-8.
  const std::string utf8 = "   1       1  M\u00fasica & Cr\u00e9" "ation\n   2       3  \u2554\u2550 Bell?\n";
  const std::string ascii = "   1       1  Musica & Creation\n   2       3  +- Bell?\n";
  // The rows follow the usual order of the locale variables: LC_ALL before LC_CTYPE before LANG,
  // with an empty value passed over. In the second row LANG decides, and its "utf8" without a
  // hyphen must be recognised; in the third LC_ALL=C wins over a UTF-8 LANG.
  const LocaleCase cases[] = {
      {{{"LC_ALL", "C.UTF-8"}}, utf8},
      {{{"LC_ALL", ""}, {"LC_CTYPE", ""}, {"LANG", "nl_NL.utf8"}}, utf8},
      {{{"LC_ALL", "C"}, {"LANG", "en_US.UTF-8"}}, ascii},
      {{{"LC_ALL", ""}, {"LC_CTYPE", ""}, {"LANG", ""}}, ascii},
  };
  for (const LocaleCase& c : cases) {
    SCOPED_TRACE(c.environment.back().first + std::string("=") + c.environment.back().second);
    Ended e = convtest::runBinary({"--areas", "BOARD.LST", "--viewer-dir", "viewers"}, [&c] {
      // The last argument makes setenv replace a value inherited from the environment. Empty
      // values are set, not removed, so the program sees a variable that is present but empty.
      for (const auto& [name, value] : c.environment) setenv(name, value, 1);
    });
    EXPECT_EQ(e.status, 0) << e.errors;
    EXPECT_EQ(e.output, c.expected);
  }
}

// The warnings leave the status as it is.
TEST_F(Lstwrap, Warnings) {
  const std::string rule(30, '-');
  // Each expected entry is the beginning of one line of standard error, so it may stop before the
  // parts that do not matter to the row. The number of entries must still equal the number of
  // lines, which makes an unexpected warning fail.
  struct WarningCase {
    std::string what;
    std::string control;
    std::string list;
    std::vector<std::string> expected;  // lines of standard error, in order
  };
  std::string many;
  for (int i = 1; i <= 452; ++i) many += "AREA> Area " + std::to_string(i) + "\nfile\n";
  std::string longAreas = "AREA> Short\nfile\nAREA> Long\n";  // 1 + 1500 lines, then 1 + 1501
  for (int i = 0; i < 1500; ++i) longAreas += "file\n";
  longAreas += "AREA> Longer\n";
  for (int i = 0; i < 1501; ++i) longAreas += "file\n";
  longAreas += "AREA> Last\nfile\n";
  // The viewer starts looking some 11500 bytes before an area's place.
  std::string farApart = "AREA> Games\r\n";
  // Each of these lines has 42 characters and a CR LF, 44 bytes, so 400 of them put 17600 bytes
  // between the two headings named Games. That is more than the search looks back, and the row
  // expects no warning about the repeated name.
  for (int i = 0; i < 400; ++i) farApart += "FILE" + std::to_string(1000 + i) + ".ZIP  1,000  a file of forty bytes\r\n";
  farApart += "AREA> Games\r\nfile\r\n";
  const std::string hint =
      "lstwrap: hint: when the same rule stands above and below each name, the rule below is taken for the next "
      "heading; make the name line the lead line instead: BEGINHEAD, the name line's fixed start (the text before "
      "the name), a line with a run of @ under the name, ENDHEAD";
  const WarningCase cases[] = {
      {"rule above and below the name", crlf({"BEGINHEAD", "", rule, "@@@@@@@@@@@@", rule, "ENDHEAD"}),
       crlf({rule, "Games", rule, "GAME.ZIP  1,000  a game", rule, "Tools", rule, "TOOL.ZIP  2,000  a tool"}, "\n"),
       {"lstwrap: L.LST:3: warning: 3 headings follow another heading with no list line between them, the first here",
        "lstwrap: L.LST:3: warning: 1 area name looks like a line of files, the first in the heading here", hint,
        "lstwrap: L.LST:3: warning: 1 area name is cut at the name's width, the first to \"GAME.ZIP  1,\"",
        "lstwrap: wrote ALLFILES.EXE: 3 areas, 8 lines, "}},
      {"more areas than the menu shows", arrowControl(), many,
       {"lstwrap: L.LST:901: warning: 452 areas, but the menu shows the first 450; the first left out is "
        "\"Area 451\"",
        "lstwrap: wrote ALLFILES.EXE: 452 areas, 904 lines, "}},
      {"name cut at its width, UTF-8",
       crlf({"BEGINHEAD", "AREA>", "      @@@@@", "ENDHEAD"}),
       "text\nAREA> Spiele f\xc3\xbcr alle\nfile\nAREA> Tools\nfile\n",
       {"lstwrap: L.LST: warning: 1 line before the first heading (line 2) is not copied into the output",
        "lstwrap: L.LST:2: warning: 1 area name is cut at the name's width, the first to \"Spiel\"; widen the run of "
        "@ in the control file (at most 70 characters are kept)",
        "lstwrap: L.LST:2: warning: the list looks like UTF-8, but ALLFILES.EXE shows code page 437; convert it "
        "first (iconv -f UTF-8 -t CP437)",
        "lstwrap: wrote ALLFILES.EXE: 2 areas, 5 lines, "}},
      // What callers would lose.
      {"Ctrl-Z inside the list", arrowControl(), "AREA> Games\nfile\n\x1a" "AREA> Tools\nfile\n",
       {"lstwrap: L.LST:3: warning: a Ctrl-Z (byte 26) ends the list here: the 17 bytes after it (2 lines) are not "
        "read, and callers do not see them; remove the byte (tr -d '\\032')",
        "lstwrap: wrote ALLFILES.EXE: 1 area, 2 lines, "}},
      {"Ctrl-Z inside a line", arrowControl(), "AREA> Games\nfi\x1ale\r\nmore",
       {"lstwrap: L.LST:2: warning: a Ctrl-Z (byte 26) ends the list here: the 8 bytes after it (2 lines) are not "
        "read",
        "lstwrap: wrote ALLFILES.EXE: 1 area, 2 lines, "}},
      {"Ctrl-Z that only ends a DOS file", arrowControl(), "AREA> Games\r\nfile\r\n\x1a\x1a\0",
       {"lstwrap: wrote ALLFILES.EXE: 1 area, 2 lines, "}},
      {"areas longer than the viewer shows", arrowControl(), longAreas,
       {"lstwrap: L.LST:3: warning: area \"Long\" has 1501 lines, but callers see the first 1500 (2 areas are that "
        "long, this the first); split it into smaller areas",
        "lstwrap: wrote ALLFILES.EXE: 4 areas, "}},
      {"names the search takes for an earlier area's", arrowControl(),
       "AREA> Games - Arcade\nfile\nAREA> New Uploads\nfile\nAREA> Games\nfile\nAREA> New Uploads\nfile\n",
       {"lstwrap: L.LST:5: warning: callers who choose area \"Games\" see the earlier area \"Games - Arcade\" (line "
        "1), whose heading holds the same name (2 such names, this the first); give the later area a name that no "
        "heading before it holds",
        "lstwrap: wrote ALLFILES.EXE: 4 areas, 8 lines, "}},
      {"a repeated name beyond the search's reach", arrowControl(), farApart,
       {"lstwrap: wrote ALLFILES.EXE: 2 areas, "}},
      {"empty and one-character names", crlf({"BEGINHEAD", "AREA>", "      @@@@@@@@", "ENDHEAD"}),
       "AREA> Games\nfile\nAREA> 8\nfile\nAREA>\nfile\n",
       {"lstwrap: L.LST:3: warning: 2 area names are empty or one character long, the first in the heading here "
        "(\"8\"); check that the run of @ in the control file stands where the names do",
        "lstwrap: wrote ALLFILES.EXE: 3 areas, 6 lines, "}},
      // Control files that mean something else than they show.
      {"no ENDHEAD", "BEGINHEAD\nAREA>\n      @@@@@@@@\nENDHAED\nnote: names @ column 7\n", smallList("\n"),
       {"lstwrap: LSTWRAP.CTL:1: warning: the header block has no ENDHEAD line, so it takes the 10 lines after "
        "BEGINHEAD or up to the file's end, and line 5 (\"note: names @ column 7\") became the line that marks the "
        "name; end the block with a line ENDHEAD",
        "lstwrap: L.LST: warning: 1 line before the first heading",
        "lstwrap: L.LST:2: warning: 1 area name is empty or one character long, the first in the heading here "
        "(\"\")",
        "lstwrap: wrote ALLFILES.EXE: 1 area, "}},
      {"ENDHEAD in other letter case", "BEGINHEAD\nAREA>\n      @@@@@@@@\nEndHead\n", smallList("\n"),
       {"lstwrap: LSTWRAP.CTL:4: warning: \"EndHead\" is taken for no marker: letter case matters, so write "
        "BEGINHEAD and ENDHEAD in capitals at the line's start",
        "lstwrap: LSTWRAP.CTL:1: warning: the header block has no ENDHEAD line",
        "lstwrap: L.LST: warning: 1 line before the first heading", "lstwrap: wrote ALLFILES.EXE: 2 areas, "}},
  };
  for (const WarningCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Both files are overwritten for each row, and the output of the row before is still there to
    // be replaced.
    put("LSTWRAP.CTL", c.control);
    put("L.LST", c.list);
    Ended e = convtest::runBinary({"L.LST", "--viewer-dir", "viewers"});
    EXPECT_EQ(e.status, 0);
    std::vector<std::string> got;
    std::istringstream in(e.errors);
    for (std::string line; std::getline(in, line);) got.push_back(line);
    // Fatal, because the loop below reads both lists by the same index; with fewer lines than
    // expected entries, or more, it would compare the wrong ones or read past the end.
    ASSERT_EQ(got.size(), c.expected.size()) << e.errors;
    // Cuts the real line to the length of the expected entry, so the two must agree from the start
    // up to where the entry stops.
    for (size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i].substr(0, c.expected[i].size()), c.expected[i]);
  }
}

// The viewer files installed with lstwrap: PREFIX/share/lstwrap/<target>/
// above PREFIX/bin/lstwrap; the pc ones unless -t asks for the others.
TEST_F(Lstwrap, ViewerFilesFoundFromTheProgramsPlace) {
  std::filesystem::create_directories("prefix/bin");
  // The program looks for its viewer files from its own place, so it is copied into a prefix made
  // for this test. copy_file carries the file's permissions along, which keeps the copy
  // executable.
  std::filesystem::copy_file(lstwrapPath(), "prefix/bin/lstwrap");
  // Three sizes and three fill letters, so a viewer taken from the wrong target's folder cannot
  // pass for the right one.
  const std::string linuxViewer = lstwraptest::linuxViewer(1000, 'L');
  const std::string dosViewer = lstwraptest::dosViewer(2000, 'M');
  const std::string pcViewer = lstwraptest::pcViewer(3000, 'P');
  // Each target's folder holds just the edition that its run below asks for: English for linux,
  // Dutch for dos and pc. The runs give no --viewer-dir, as that would name the folder outright
  // instead of having it found.
  put("prefix/share/lstwrap/linux/LSTWRAP.OVL", linuxViewer);
  put("prefix/share/lstwrap/dos/LSTWRAP.OV2", dosViewer);
  put("prefix/share/lstwrap/pc/LSTWRAP.OV2", pcViewer);
  put("BOARD.LST", smallList());
  put("LSTWRAP.CTL", arrowControl());
  // Takes the place of the program chosen in SetUp; TearDown puts the choice back as after other
  // tests.
  convtest::useProgram(absolute("prefix/bin/lstwrap"));
  Ended linux = convtest::runBinary({"-q", "BOARD.LST", "-t", "linux"});
  EXPECT_EQ(linux.status, 0) << linux.errors;
  // One byte more than the viewer's 1000 is compared: the output starts with the viewer file
  // unchanged, and the space behind it is filled with blanks.
  EXPECT_EQ(get("ALLFILES.EXE").substr(0, 1001), linuxViewer + " ");
  // Run without -q, because the closing line on standard error is checked as well.
  Ended dos = convtest::runBinary({"BOARD.LST", "-l", "nl", "-o", "DOS.EXE", "--target=dos"});
  EXPECT_EQ(dos.status, 0) << dos.errors;
  EXPECT_EQ(get("DOS.EXE").substr(0, 2001), dosViewer + " ");
  EXPECT_NE(dos.errors.find("Dutch viewer for DOS (an MZ program of 2000 bytes)\n"), std::string::npos) << dos.errors;
  // No -t here: the viewer must come from the pc folder by default, while "-l nl" still selects
  // the Dutch file in it.
  Ended pc = convtest::runBinary({"BOARD.LST", "-l", "nl", "-o", "PC.EXE"});
  EXPECT_EQ(pc.status, 0) << pc.errors;
  EXPECT_EQ(get("PC.EXE").substr(0, 3001), pcViewer + " ");
  EXPECT_NE(pc.errors.find("Dutch viewer for DOS and Windows (an MZ program with a PE part of 3000 bytes)\n"),
            std::string::npos)
      << pc.errors;
}

}  // namespace
