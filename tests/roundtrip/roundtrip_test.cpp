// The round trip between the converter and the viewer: for every list the
// converter accepts, the viewer's own loading reads back from ALLFILES.EXE
// the names and positions the converter wrote into its index.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "converter/command_tail.h"
#include "converter/converter_main.h"
#include "converter/state.h"
#include "platform/display.h"
#include "platform/keyboard.h"
#include "platform/test_seams.h"
#include "runtime/program.h"
#include "tests/roundtrip/index_readback.h"
#include "tests/support/file_bytes.h"

namespace {

using lsttest::readFileBytes;
using lsttest::writeFileBytes;

std::string crlf(const std::vector<std::string>& lines) {
  std::string all;
  for (const auto& line : lines) all += line + "\r\n";
  return all;
}

class RoundTrip : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = std::filesystem::current_path();
    std::string pattern = (std::filesystem::temp_directory_path() / "lstroundtrip-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    std::filesystem::current_path(dir_);
    writeFileBytes("LSTWRAP.OVL", std::string(1000, 'V'));
  }
  void TearDown() override {
    std::filesystem::current_path(previous_);
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }

  // Converts the list with this control file; answers the exit status.
  int convert(const std::string& control, const std::string& list) {
    writeFileBytes("LSTWRAP.CTL", control);
    writeFileBytes("BOARD.LST", list);
    std::filesystem::remove("ALLFILES.EXE");
    converter::setCommandTail(rt::Text{reinterpret_cast<const uint8_t*>(kTail), sizeof kTail - 1});
    platform::display::openAs(platform::display::Side::Silent, nullptr);
    platform::keyboard::openScript(nullptr, 0);
    rt::keepIoForNextRun();
    return rt::runProgram(converter::converterMain, converter::resetConverterState);
  }

  static constexpr char kTail[] = "BOARD.LST /E";
  std::filesystem::path previous_;
  std::string dir_;
};

// Lead line "AREA", the name from column 3 of the heading's first line.
const std::string kControl = crlf({"free text", "BEGINHEAD", "AREA", "  @@@@@@@@@@@@@@@@@@@@", "ENDHEAD"});

std::string areas(const std::vector<std::string>& names, const std::string& lineEnd = "\r\n") {
  std::string list = "banner" + lineEnd;
  for (const std::string& name : names) list += "AR" + name + lineEnd + "a file" + lineEnd;
  return list;
}

TEST_F(RoundTrip, TheViewerReadsBackWhatTheConverterWrote) {
  std::vector<std::string> many;
  for (int i = 0; i < 460; ++i) many.push_back("EA name " + std::to_string(i));
  const struct {
    const char* what;
    std::string list;
  } cases[] = {
      {"plain names", areas({"EA first", "EA second"})},
      {"blanks around names, an empty name", areas({"EA  padded  ", "EA"})},
      {"a name cut to 70 bytes", areas({"EA" + std::string(90, 'x')})},
      {"460 areas: the viewer keeps the first 450", areas(many)},
      {"a name that is the end marker", areas({"EA<NO MORE AREA'S>", "EA after"})},
      {"a name of digits and one of control bytes", areas({"EA45128", "EA\x01\x07\x0c\x1b[2J\x7f\xff"})},
      {"NUL bytes and Ctrl-Z", areas({std::string("EA na\0me", 8), "EA last"}) + "\x1a" + areas({"EA gone"})},
      {"LF line ends", areas({"EA first", "EA second"}, "\n")},
      {"LF CR line ends", areas({"EA first", "EA second"}, "\n\r")},
      {"a name that ends in LF", "AREA x\n\r\nfile\r\nAREA y\r\n" + areas({"EA z"})},
      {"a line starting with CR after an in-line LF", "AREA x\n\rAREA y\r\nfile\r\n" + areas({"EA z"})},
      {"CR alone", areas({"EA first", "EA second"}, "\r")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const int status = convert(kControl, c.list);
    EXPECT_EQ(status, 0);
    if (status == 0) {
      EXPECT_EQ(roundtrip::roundTripFault(readFileBytes("ALLFILES.EXE")), "");
    }
  }
}

TEST_F(RoundTrip, TheBundledSampleInBothEditions) {
  const std::string examples = LST_SOURCE_DIR "/examples/";
  const int status = convert(readFileBytes(examples + "LSTWRAP.CTL"), readFileBytes(examples + "BOARD.LST"));
  ASSERT_EQ(status, 0);
  const std::string allfiles = readFileBytes("ALLFILES.EXE");
  EXPECT_EQ(roundtrip::roundTripFault(allfiles), "");
  roundtrip::IndexLines written;
  ASSERT_TRUE(roundtrip::writtenIndex(allfiles, &written));
  EXPECT_GT(written.areas.size(), 3u);
}

}  // namespace
