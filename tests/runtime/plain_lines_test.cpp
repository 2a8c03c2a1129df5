// readPlainLines: runs of lines taken whole are the lines readLine gives one
// by one, and a run stops at every line the copy would change or the scan
// must look at by itself.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/limits.h"
#include "runtime/failure.h"
#include "runtime/files.h"
#include "tests/runtime/runtime_support.h"

namespace {

using rtest::failureOf;
using rtest::str;
using Lines = std::vector<std::string>;

constexpr uint8_t kStop = '#';

// What one read of a run gave: its bytes and how many lines it said.
struct PlainRun {
  std::string bytes;
  int32_t lines;
};

// The lines of a run's bytes, each checked to end in CR LF.
Lines linesOf(const std::string& run) {
  Lines lines;
  size_t start = 0;
  for (size_t cr = run.find("\r\n"); cr != std::string::npos; cr = run.find("\r\n", start)) {
    lines.push_back(run.substr(start, cr - start));
    start = cr + 2;
  }
  EXPECT_EQ(start, run.size()) << "a run ends with the CR LF of its last line";
  return lines;
}

struct Mixed {
  Lines lines;    // every line, in order, whichever way it was read
  std::vector<PlainRun> runs;
  int failure;
};

// Reads `bytes` as file T.TXT to its end, a run of plain lines before
// every single line.
Mixed readMixed(const std::string& bytes, rt::LineEnds ends) {
  rtest::writeFile("T.TXT", bytes);
  Mixed m;
  m.failure = failureOf([&] {
    rt::openFile(1, rt::lit("T.TXT"), rt::FileMode::SequentialRead);
    rt::setLineEnds(1, ends);
    for (;;) {
      int32_t count = -1;
      const std::string run = str(rt::readPlainLines(1, kStop, count));
      m.runs.push_back(PlainRun{run, count});
      for (const std::string& line : linesOf(run)) m.lines.push_back(line);
      m.lines.push_back(str(rt::readLine(1)));
    }
  });
  return m;
}

Lines readOneByOne(const std::string& bytes, rt::LineEnds ends) {
  rtest::writeFile("T.TXT", bytes);
  Lines lines;
  failureOf([&] {
    rt::openFile(1, rt::lit("T.TXT"), rt::FileMode::SequentialRead);
    rt::setLineEnds(1, ends);
    for (;;) lines.push_back(str(rt::readLine(1)));
  });
  return lines;
}

class PlainLines : public rtest::InTempDir {};

// Plain lines long enough to fill the 64-byte steps the search may take.
std::string plain(int count, char fill = 'p') {
  std::string bytes;
  for (int i = 0; i < count; ++i) bytes += std::string(70, fill) + "\r\n";
  return bytes;
}

// Where the first run stops: the lines before the one that is not plain.
TEST_F(PlainLines, TheFirstRunStopsBeforeTheLineThatIsNotPlain) {
  using namespace std::string_literals;
  const std::string lead = plain(4);
  const std::string more = plain(4, 'q');
  struct Case {
    const char* what;
    std::string after;  // the line after four plain ones, then more plain lines
    int32_t lines;      // what the first run takes
  };
  const Case cases[] = {
      {"a line starting with the stop byte", "#heading\r\n", 4},
      {"a byte above 127", "caf\x82\r\n", 4},
      {"a lone LF", "one\ntwo\r\n", 4},
      {"a lone CR", "one\rtwo\r\n", 4},
      {"LF CR", "one\n\rtwo\r\n", 4},
      {"a NUL byte", "nu\0l\r\n"s, 4},
      {"byte 26", "end\x1a\r\n", 4},
      {"tabs, form feeds and other control bytes are plain", "a\tb\x0c" "c\x1b\x19\r\n", 9},
      {"an empty line is plain", "\r\n", 9},
      {"the stop byte inside a line is plain", "a#b\r\n", 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string bytes = lead + c.after + more + "end";
    const Mixed m = readMixed(bytes, rt::LineEnds::CrOrLf);
    ASSERT_FALSE(m.runs.empty());
    EXPECT_EQ(m.runs[0].lines, c.lines);
    EXPECT_EQ(static_cast<int32_t>(linesOf(m.runs[0].bytes).size()), c.lines);
    EXPECT_EQ(m.lines, readOneByOne(bytes, rt::LineEnds::CrOrLf));
    EXPECT_EQ(m.failure, rt::kInputPastEnd);
  }
}

// A run never takes a line with nothing after it (the next read would
// refill the buffer under the view), nor one longer than a line is kept,
// nor a line that starts with the stop byte.
TEST_F(PlainLines, EdgesOfARun) {
  const std::string longest(platform::kKeptLineBytes, 'L');
  struct Case {
    const char* what;
    std::string bytes;
    int32_t lines;
  };
  const Case cases[] = {
      {"the last line of the file is left", plain(3), 2},
      {"a line as long as a line is kept", plain(1) + longest + "\r\n" + plain(1), 2},
      {"one byte longer", plain(1) + longest + "L\r\n" + plain(1), 1},
      {"the first line starts with the stop byte", "#" + plain(3), 0},
      {"an empty file", "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Mixed m = readMixed(c.bytes, rt::LineEnds::CrOrLf);
    ASSERT_FALSE(m.runs.empty());
    EXPECT_EQ(m.runs[0].lines, c.lines);
    EXPECT_EQ(m.lines, readOneByOne(c.bytes, rt::LineEnds::CrOrLf));
  }
}

// Random files of plain and other lines, over several read buffers, read
// with runs give the lines readLine gives alone, under both line-end rules.
TEST_F(PlainLines, RandomFilesGiveTheSameLines) {
  std::mt19937 random(20261221);
  const std::string pieces[] = {"\r\n", "\r\n", "\r\n", "\n", "\r", "#", "\x82", std::string(1, '\0'), "\t", "x"};
  for (int round = 0; round < 8; ++round) {
    const size_t size = 1000 + random() % (3 * platform::kReadBufferBytes);
    std::string bytes;
    while (bytes.size() < size) {
      // Mostly plain text, with one of the pieces now and then.
      bytes += std::string(random() % 90, static_cast<char>('a' + random() % 26));
      bytes += pieces[random() % (random() % 4 == 0 ? std::size(pieces) : 3)];
    }
    if (round % 4 == 3) bytes[random() % bytes.size()] = '\x1a';
    for (rt::LineEnds ends : {rt::LineEnds::CrOrLf, rt::LineEnds::CrOnly}) {
      SCOPED_TRACE(round);
      const Mixed m = readMixed(bytes, ends);
      EXPECT_TRUE(m.lines == readOneByOne(bytes, ends)) << "the lines differ";
      EXPECT_EQ(m.failure, rt::kInputPastEnd);
      int64_t inRuns = 0;
      for (const PlainRun& run : m.runs) {
        inRuns += run.lines;
        EXPECT_EQ(static_cast<size_t>(run.lines), linesOf(run.bytes).size());
      }
      EXPECT_GT(inRuns, 0);
    }
  }
}

}  // namespace
