// A list whose position values pass what the viewer's signed 32-bit numbers
// hold is refused. The list comes through a named pipe, fed by the test: two
// gigabytes of banner lines (which the scan reads but does not copy) before
// the first heading, with no disk space used.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <thread>

#include "converter_harness.h"

namespace convtest {
namespace {

std::string arrowControl() { return crlf({"BEGINHEAD", "AREA>", "      @@@@@@@@@@@@@@@@@@@@", "ENDHEAD"}); }

// Feeds `bannerBytes` bytes of banner lines and then `tail` into the pipe.
class PipeFeeder {
 public:
  PipeFeeder(const std::string& name, int64_t bannerBytes, std::string tail) {
    EXPECT_EQ(mkfifo(name.c_str(), 0644), 0);
    thread_ = std::thread([name, bannerBytes, tail] {
      int fd = open(name.c_str(), O_WRONLY);
      if (fd < 0) return;
      std::string line = std::string(32000, 'b') + "\r\n";
      std::string block;
      while (block.size() < (1u << 20)) block += line;  // whole lines
      int64_t left = bannerBytes;
      auto put = [&](const char* bytes, size_t count) {
        while (count > 0) {
          ssize_t n = write(fd, bytes, count);
          if (n <= 0) return false;
          bytes += n;
          count -= static_cast<size_t>(n);
        }
        return true;
      };
      bool open = true;
      while (open && left >= static_cast<int64_t>(block.size())) {
        open = put(block.data(), block.size());
        left -= static_cast<int64_t>(block.size());
      }
      // The rest: short lines, the last of them cut to fit exactly.
      while (open && left > 0) {
        std::string piece = left >= 1002 ? std::string(1000, 'b') + "\r\n" : std::string(static_cast<size_t>(left), 'b');
        if (left < 1002 && left >= 2) piece = std::string(static_cast<size_t>(left - 2), 'b') + "\r\n";
        open = put(piece.data(), piece.size());
        left -= static_cast<int64_t>(piece.size());
      }
      if (open) put(tail.data(), tail.size());
      close(fd);
    });
  }
  ~PipeFeeder() { thread_.join(); }

 private:
  std::thread thread_;
};

TEST_F(ConverterTest, PositionsPastTwoGigabytesAreRefused) {
  writeFile("LSTWRAP.CTL", arrowControl());
  writeFile("LSTWRAP.OVL", std::string(20000, 'V'));
  writeFile("ALLFILES.EXE", "earlier");
  int status;
  {
    // The heading's line ends in read position 16776865:
    // V = 45000 + 128 x 16776865 = 2147483720, past 2147483647.
    PipeFeeder feeder("BOARD.LST", 128LL * 16776864 + 1 - 12, "AREA> Late\r\nfile\r\n");
    status = runConverter("BOARD.LST /E");
  }
  EXPECT_EQ(status, 1);
  EXPECT_EQ(screenLines(), (std::vector<std::string>{"File BOARD.LST  is too large for ALLFILES.EXE !"}));
  EXPECT_EQ(foregroundAt(1, 1), 7);
  EXPECT_EQ(backgroundAt(1, 1), 0);
  // The scratch files stay as written; nothing of ALLFILES.EXE was begun.
  EXPECT_EQ(indexLines(readFile("TMP$$$$$.$$$")), (std::vector<std::string>{"1"}));
  EXPECT_EQ(readFile("TMP2$$$$.$$$"), "\x0c\r\n\x0c\r\nAREA> Late\r\n");
  EXPECT_FALSE(fileExists("TMP3$$$$.$$$"));
  EXPECT_EQ(readFile("ALLFILES.EXE"), "earlier");
}

TEST_F(ConverterTest, PositionsJustBelowTheLimitAreKept) {
  writeFile("LSTWRAP.CTL", arrowControl());
  writeFile("LSTWRAP.OVL", std::string(20000, 'V'));
  int status;
  {
    // The heading's line ends the last byte of read position 16776864:
    // V = 45000 + 128 x 16776864 = 2147483592, the largest that fits.
    PipeFeeder feeder("BOARD.LST", 128LL * 16776864 - 12, "AREA> Late\r\nfile\r\n");
    status = runConverter("BOARD.LST /E");
  }
  EXPECT_EQ(status, 0);
  std::vector<std::string> index = indexLines(splitOutput(readFile("ALLFILES.EXE")).index);
  EXPECT_EQ(index, (std::vector<std::string>{"1", "2147483592", "Late", "<NO MORE AREA'S>"}));
}

}  // namespace
}  // namespace convtest
