// lstwrap writes ALLFILES.EXE in one pass (the list copy straight into its
// region, the viewer file and the index in front when the scan is done);
// LSTWRAP writes it through its scratch files. For the same control file,
// list and viewer file both write the same bytes, and a one-pass run that
// fails after the list copy is written leaves an earlier output and its
// folder as they were.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <cstdio>

#include "tests/converter/binary_run.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temp_dir.h"
#include "tests/lstwrap/viewer_files.h"

namespace {

using convtest::Ended;

std::string lstwrapPath() { return std::string(LST_BIN_DIR) + "/lstwrap"; }

void put(const std::string& path, const std::string& bytes) {
  std::filesystem::path p(path);
  if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
  lsttest::writeFileBytes(path, bytes);
}

std::string get(const std::string& path) { return lsttest::readFileBytes(path); }

std::vector<std::string> tree(const std::string& folder = ".") {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::recursive_directory_iterator(folder)) {
    names.push_back(std::filesystem::relative(e.path(), folder).string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The pc viewer of this build (the default target's), so the file is what
// a real run copies; a stand-in with its headers where the build has none.
std::string pcViewer() {
  const std::string built = get(std::string(LST_BIN_DIR) + "/pc/LSTWRAP.OVL");
  return built.empty() ? lstwraptest::pcViewer(11000, 'v') : built;
}

std::string lines(const std::vector<std::string>& all, const std::string& end = "\r\n") {
  std::string text;
  for (const auto& l : all) text += l + end;
  return text;
}

const std::string kArrowControl = lines({"BEGINHEAD", "AREA>", "      @@@@@@@@@@@@@@@@@@@@", "ENDHEAD"});
// Names of 70 characters, each a line of the index of its own length.
const std::string kLongNameControl = lines({"BEGINHEAD", "AREA>", "      " + std::string(70, '@'), "ENDHEAD"});

std::string areas(int count, const std::string& nameTail, int filesEach, const std::string& end = "\r\n") {
  std::string list = "Banner" + end + end;
  for (int a = 1; a <= count; ++a) {
    const std::string name = "Area " + std::to_string(a) + " " + nameTail;
    list += "AREA> " + name.substr(0, 70) + end;
    for (int f = 0; f < filesEach; ++f) list += "FILE" + std::to_string(f) + ".ZIP  1,024  03-04-95  a file" + end;
  }
  return list;
}

// Areas of many plain lines, each broken now and then by a line that is not
// plain: one with a byte above 127, a tab, a lone LF or CR, a NUL, a line
// that starts like a heading, an empty line.
std::string brokenRuns() {
  const std::string breaks[] = {"caf\x82 file", "tab\there", "lone\nLF", "lone\rCR", std::string("nu\0l", 4),
                                "AREA file that starts like a heading", "", "\x0c form feed"};
  std::string list = "Banner\r\n";
  for (int a = 1; a <= 12; ++a) {
    list += "AREA> Area " + std::to_string(a) + "\r\n";
    for (int f = 0; f < 2500; ++f) {
      list += f % 97 == 0 ? breaks[(a + f) % std::size(breaks)] : "FILE" + std::to_string(f) + ".ZIP  1,024  a file";
      list += "\r\n";
    }
  }
  return list;
}

struct Inputs {
  std::string what;
  std::string control;
  std::string list;
  std::string viewer;
};

TEST(OnePass, WritesTheBytesLSTWRAPWrites) {
  ASSERT_EQ(access(lstwrapPath().c_str(), X_OK), 0) << lstwrapPath() << " is not built";
  const std::string viewer = pcViewer();
  std::string largest = viewer;
  largest.resize(39999, '\0');
  const Inputs cases[] = {
      {"a small list with a banner", kArrowControl, areas(2, "x", 2), viewer},
      {"LF and lone CR ends, NUL bytes, no end on the last line", kArrowControl,
       "Banner\nAREA> Games\rGAME.ZIP\0 1,000\n\0\0AREA> Tools\r\nTOOL.ZIP  2,000" + std::string(1, '\0'), viewer},
      {"a Ctrl-Z ends the list", kArrowControl, areas(3, "x", 2) + "\x1a" + areas(2, "after", 2), viewer},
      {"the list ends right after a heading's name line", kArrowControl, areas(2, "x", 1) + "AREA> Last", viewer},
      {"the largest viewer file", kArrowControl, areas(2, "x", 2), largest},
      {"an index just inside region 2", kLongNameControl, areas(180, std::string(70, 'n'), 1), viewer},
      {"a list copy of many write buffers", kArrowControl, areas(40, "x", 300, "\n"), viewer},
      {"runs of plain lines across read buffers", kArrowControl, areas(30, "x", 1000), viewer},
      {"runs broken by lines the copy changes or the scan looks at", kArrowControl, brokenRuns(), viewer},
  };
  for (const Inputs& c : cases) {
    SCOPED_TRACE(c.what);
    lsttest::TempDir dir;
    put("LSTWRAP.CTL", c.control);
    put("BOARD.LST", c.list);
    put("LSTWRAP.OVL", c.viewer);
    convtest::useProgram("");
    Ended screens = convtest::runBinary({"BOARD.LST", "/E"});
    ASSERT_EQ(screens.status, 0) << screens.errors;
    convtest::useProgram(lstwrapPath());
    Ended onePass = convtest::runBinary({"-q", "BOARD.LST", "-o", "ONEPASS.EXE", "--viewer-dir", "."});
    convtest::useProgram("");
    ASSERT_EQ(onePass.status, 0) << onePass.errors;
    const std::string expected = get("ALLFILES.EXE");
    const std::string got = get("ONEPASS.EXE");
    ASSERT_EQ(got.size(), expected.size());
    EXPECT_TRUE(got == expected) << "the files differ first at offset "
                                 << std::mismatch(got.begin(), got.end(), expected.begin()).first - got.begin();
    EXPECT_EQ(tree(), (std::vector<std::string>{"ALLFILES.EXE", "BOARD.LST", "LSTWRAP.CTL", "LSTWRAP.OVL",
                                                "ONEPASS.EXE"}));
  }
}

// Each of these ends after the list copy went into the output: the earlier
// output stays byte for byte and nothing is left beside it.
TEST(OnePass, AFailedRunLeavesTheEarlierOutput) {
  ASSERT_EQ(access(lstwrapPath().c_str(), X_OK), 0) << lstwrapPath() << " is not built";
  struct Failing {
    std::string what;
    std::string control;
    std::string list;
    std::string viewerFolder;
    std::string reason;  // a piece of the reason line
  };
  const Failing cases[] = {
      {"the index does not fit region 2", kLongNameControl, areas(300, std::string(70, 'n'), 1), "viewers",
       "the area index has "},
      {"no viewer folder", kArrowControl, areas(3, "x", 50), "nowhere", "nowhere: no such folder"},
      {"no heading", kArrowControl, "no\nheading\nhere\n", "viewers", "no area heading found"},
      {"the list ends inside a heading", lines({"BEGINHEAD", "AREA>", "", "", "      @@@", "ENDHEAD"}),
       areas(3, "x", 50) + "AREA> cut\nmore\n", "viewers", "the list ends inside the area heading"},
  };
  for (const Failing& c : cases) {
    SCOPED_TRACE(c.what);
    lsttest::TempDir dir;
    put("in/LSTWRAP.CTL", c.control);
    put("in/BOARD.LST", c.list);
    put("viewers/LSTWRAP.OVL", pcViewer());
    put("out/ALLFILES.EXE", "last night's file");
    convtest::useProgram(lstwrapPath());
    Ended e = convtest::runBinary({"in/BOARD.LST", "-o", "out/ALLFILES.EXE", "--viewer-dir", c.viewerFolder});
    convtest::useProgram("");
    EXPECT_EQ(e.status, 1) << e.errors;
    EXPECT_NE(e.errors.find(c.reason), std::string::npos) << e.errors;
    EXPECT_TRUE(get("out/ALLFILES.EXE") == "last night's file");
    EXPECT_EQ(tree("out"), (std::vector<std::string>{"ALLFILES.EXE"}));
  }
}

// Lines read in runs count as lines read one by one: the areas' heading
// lines and the line count past several read buffers of plain lines, with
// lines in between that are read one by one.
TEST(OnePass, LinesReadInRunsAreCounted) {
  ASSERT_EQ(access(lstwrapPath().c_str(), X_OK), 0) << lstwrapPath() << " is not built";
  lsttest::TempDir dir;
  put("LSTWRAP.CTL", kArrowControl);
  put("LSTWRAP.OVL", pcViewer());
  std::string list = "Banner\r\n";
  std::string expected;
  int line = 1;
  for (int a = 1; a <= 6; ++a) {
    ++line;
    list += "AREA> Area " + std::to_string(a) + "\r\n";
    char shown[32];
    snprintf(shown, sizeof shown, "%4d %7d  Area %d\n", a, line, a);
    expected += shown;
    for (int f = 0; f < 4000 * a; ++f) {
      // A lone LF makes two lines of one.
      const bool split = f % 1000 == 999;
      list += split ? "half\nhalf\r\n" : f % 300 == 0 ? "tab\tand caf\x82\r\n" : "FILE.ZIP  1,024  a plain file\r\n";
      line += split ? 2 : 1;
    }
  }
  put("BOARD.LST", list);
  convtest::useProgram(lstwrapPath());
  Ended e = convtest::runBinary({"--areas", "BOARD.LST", "--viewer-dir", "."});
  convtest::useProgram("");
  EXPECT_EQ(e.status, 0) << e.errors;
  EXPECT_EQ(e.output, expected);
  EXPECT_NE(e.errors.find("6 areas, " + std::to_string(line) + " lines"), std::string::npos) << e.errors;
}

// The scan alone (--areas) ends as the run would over an index that does
// not fit region 2: its areas listed, then the reason and status 1.
TEST(OnePass, AreasOnlyRefusesAnIndexThatDoesNotFit) {
  ASSERT_EQ(access(lstwrapPath().c_str(), X_OK), 0) << lstwrapPath() << " is not built";
  lsttest::TempDir dir;
  put("LSTWRAP.CTL", kLongNameControl);
  put("BOARD.LST", areas(300, std::string(70, 'n'), 1));
  // The viewer folder named, so the run's checks pass in builds without viewer files of their own.
  put("LSTWRAP.OVL", pcViewer());
  const auto before = tree();
  convtest::useProgram(lstwrapPath());
  Ended e = convtest::runBinary({"--areas", "BOARD.LST", "--viewer-dir", "."});
  convtest::useProgram("");
  EXPECT_EQ(e.status, 1) << e.errors;
  EXPECT_NE(e.output.find("\n 300 "), std::string::npos) << e.output;
  EXPECT_NE(e.errors.find("lstwrap: BOARD.LST: the area index has "), std::string::npos) << e.errors;
  EXPECT_EQ(tree(), before);
}

}  // namespace
