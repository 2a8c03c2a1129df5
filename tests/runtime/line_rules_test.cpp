// The text-line rules of readLine, checked on tables of files, on lines
// that cross the read buffer's edge, and against a byte-by-byte model.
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

struct Reading {
  Lines lines;
  int failure;
};

// Reads every line of `bytes` (as file T.TXT) until readLine fails.
Reading readAll(const std::string& bytes, rt::LineEnds ends = rt::LineEnds::CrOnly) {
  rtest::writeFile("T.TXT", bytes);
  Reading r;
  r.failure = failureOf([&] {
    rt::openFile(1, rt::lit("T.TXT"), rt::FileMode::SequentialRead);
    rt::setLineEnds(1, ends);
    for (;;) r.lines.push_back(str(rt::readLine(1)));
  });
  return r;
}

// The line rules one byte at a time, as plainly as they can be said.
Lines modelLines(const std::string& bytes, rt::LineEnds ends = rt::LineEnds::CrOnly) {
  const bool lfEnds = ends == rt::LineEnds::CrOrLf;
  Lines lines;
  size_t at = 0;
  auto more = [&] { return at < bytes.size() && bytes[at] != '\x1a'; };
  while (more()) {
    std::string line;
    while (more()) {
      const char c = bytes[at];
      if (c == '\0') {
        ++at;
      } else if (c == '\n' && lfEnds) {
        ++at;
        break;
      } else if (c == '\r' && (lfEnds || line.empty() || line.back() != '\n')) {
        ++at;
        if (at < bytes.size() && bytes[at] == '\n') ++at;
        break;
      } else {
        line += c;
        ++at;
      }
    }
    lines.push_back(line);
  }
  return lines;
}

// Lines described briefly (length and ends), so that a difference in
// long lines shows without pages of bytes.
std::vector<std::string> brief(const Lines& lines) {
  std::vector<std::string> out;
  for (const std::string& l : lines) {
    out.push_back(l.size() <= 24 ? testing::PrintToString(l)
                                 : std::to_string(l.size()) + ":" + testing::PrintToString(l.substr(0, 8)) + ".." +
                                       testing::PrintToString(l.substr(l.size() - 8)));
  }
  return out;
}

// `size` bytes of short lines, each ended by CR LF.
std::string filler(size_t size) {
  std::string bytes;
  while (bytes.size() + 1002 < size) bytes += std::string(1000, 'f') + "\r\n";
  bytes += std::string(size - bytes.size() - 2, 'g') + "\r\n";
  return bytes;
}

class LineRules : public rtest::InTempDir {};

TEST_F(LineRules, TableOfFiles) {
  using namespace std::string_literals;
  struct Case {
    const char* what;
    std::string bytes;
    Lines lines;
  };
  const Case cases[] = {
      {"CR LF, lone CR, lone LF", "A\r\nB\rC\nD"s, {"A", "B", "C\nD"}},
      {"CR only", "A\rB\r"s, {"A", "B"}},
      {"LF only", "A\nB\n"s, {"A\nB\n"}},
      {"two CRs make an empty line", "A\r\rB"s, {"A", "", "B"}},
      {"CR after an LF of the line", "A\n\rB\rC"s, {"A\n\rB", "C"}},
      {"CR after that CR ends the line", "A\n\r\rB"s, {"A\n\r", "B"}},
      {"only one LF is swallowed", "A\r\n\nB\r"s, {"A", "\nB"}},
      {"CR right after a swallowed LF", "A\r\n\rB"s, {"A", "", "B"}},
      {"line end at the end", "A\r\n"s, {"A"}},
      {"no line end at the end", "ABC"s, {"ABC"}},
      {"empty line first", "\r\nA"s, {"", "A"}},
      {"NUL dropped", "A\0B\r\nC"s, {"AB", "C"}},
      {"NUL only", "\0\r\n"s, {""}},
      {"NUL is invisible between LF and CR", "A\n\0\rB\r"s, {"A\n\rB"}},
      {"NUL after CR is not an LF", "A\r\0\nB"s, {"A", "\nB"}},
      {"byte 26 ends the file", "X\x1aY"s, {"X"}},
      {"byte 26 after CR", "X\r\x1a\r\n"s, {"X"}},
      {"byte 26 first", "\x1a" "ABC"s, {}},
      {"empty file", ""s, {}},
      {"all byte values else kept", "\x01\x7f\x80\xc9\xcd\xff\t\x0c\r\n"s, {"\x01\x7f\x80\xc9\xcd\xff\t\x0c"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reading r = readAll(c.bytes);
    EXPECT_EQ(r.lines, c.lines);
    EXPECT_EQ(r.failure, rt::kInputPastEnd);
    EXPECT_EQ(modelLines(c.bytes), c.lines) << "the model disagrees";
  }
}

TEST_F(LineRules, ByteTwentySixIsNeverConsumed) {
  rtest::writeFile("T.TXT", "X\x1aY");
  bool endAfterLine = false, endStill = false;
  int64_t position = 0;
  std::string line;
  EXPECT_EQ(failureOf([&] {
              rt::openFile(1, rt::lit("T.TXT"), rt::FileMode::SequentialRead);
              line = str(rt::readLine(1));
              endAfterLine = rt::atEnd(1);
              endStill = rt::atEnd(1);
              position = rt::readPosition(1);
              rt::readLine(1);
            }),
            rt::kInputPastEnd);
  EXPECT_EQ(line, "X");
  EXPECT_TRUE(endAfterLine);
  EXPECT_TRUE(endStill);
  EXPECT_EQ(position, 1);
}

TEST_F(LineRules, AtEndBeforeAndAfterTheLastLine) {
  rtest::writeFile("T.TXT", "A\r\nB\r\n");
  std::vector<bool> ends;
  EXPECT_EQ(failureOf([&] {
              rt::openFile(1, rt::lit("T.TXT"), rt::FileMode::SequentialRead);
              while (!rt::atEnd(1)) {
                ends.push_back(false);
                rt::readLine(1);
              }
              ends.push_back(true);
            }),
            0);
  EXPECT_EQ(ends, (std::vector<bool>{false, false, true}));
}

TEST_F(LineRules, LongestLineAndOneByteMore) {
  const std::string longest(rt::kMaxTextLength, 'x');
  Reading ok = readAll(longest + "\r\nnext");
  EXPECT_EQ(ok.lines, (Lines{longest, "next"}));

  // A dropped NUL does not count.
  Reading withNul = readAll(longest.substr(1) + std::string(1, '\0') + "x\r\n");
  EXPECT_EQ(withNul.lines, (Lines{longest}));

  for (const std::string& tooLong : {longest + "y\r\n", longest + "y", longest + "\n\r"}) {
    Reading r = readAll(tooLong);
    EXPECT_TRUE(r.lines.empty());
    EXPECT_EQ(r.failure, rt::kArgumentOutOfRange);
  }
}

TEST_F(LineRules, LongLinesAcrossTheBufferEdge) {
  const int32_t edge = platform::kReadBufferBytes;
  const std::string longest(rt::kMaxTextLength, 'L');
  for (int32_t start : {edge - 1, edge - 100, edge - rt::kMaxTextLength + 1, edge + 1}) {
    SCOPED_TRACE(start);
    const std::string head = filler(static_cast<size_t>(start));
    Reading ok = readAll(head + longest + "\r\nz");
    EXPECT_EQ(brief(ok.lines), brief(modelLines(head + longest + "\r\nz")));
    ASSERT_GE(ok.lines.size(), 2u);
    EXPECT_EQ(ok.lines[ok.lines.size() - 2], longest);
    Reading tooLong = readAll(head + longest + "L\r\nz");
    EXPECT_EQ(brief(tooLong.lines), brief(modelLines(head)));
    EXPECT_EQ(tooLong.failure, rt::kArgumentOutOfRange);
  }
}

// The line's end falls on every spot around the edge of the read buffer:
// CR or LF as the buffer's last byte, NUL and byte 26 right there.
TEST_F(LineRules, EndsAroundTheBufferEdge) {
  const int32_t edge = platform::kReadBufferBytes;
  const std::string tails[] = {"\r\nB\r\n", "\rB", "\n\rB\r", std::string("\0\r\nB", 4), "\r\x1a",
                               std::string("\r\0\nB", 4), std::string("\n\0\r\r\nB", 6), "\n\n\r\n"};
  for (int shift = -4; shift <= 2; ++shift) {
    for (const std::string& tail : tails) {
      // Filler, then one line of about 31500 bytes up to the edge.
      const std::string bytes = filler(edge - 31500) + std::string(static_cast<size_t>(31500 + shift), 'a') + tail;
      SCOPED_TRACE(testing::Message() << "shift " << shift << " tail " << testing::PrintToString(tail));
      Reading r = readAll(bytes);
      EXPECT_EQ(brief(r.lines), brief(modelLines(bytes)));
      EXPECT_EQ(r.failure, rt::kInputPastEnd);
    }
  }
}

// The view readLine hands out survives atEnd and readPosition, also when
// the line, or its CR, or its LF, is the last of a full read buffer.
TEST_F(LineRules, LineViewSurvivesAtEnd) {
  const int32_t edge = platform::kReadBufferBytes;
  const int32_t firstBytes = edge - 31000;
  const std::string first = filler(static_cast<size_t>(firstBytes));
  const size_t firstLines = modelLines(first).size();
  for (int32_t length : {edge - firstBytes - 2, edge - firstBytes - 1, edge - firstBytes}) {
    SCOPED_TRACE(length);
    const std::string second(static_cast<size_t>(length), 's');
    rtest::writeFile("T.TXT", first + second + "\r\nthird");
    std::string seen, third;
    EXPECT_EQ(failureOf([&] {
                rt::openFile(1, rt::lit("T.TXT"), rt::FileMode::SequentialRead);
                for (size_t i = 0; i < firstLines; ++i) rt::readLine(1);
                rt::Text line = rt::readLine(1);
                rt::atEnd(1);
                rt::readPosition(1);
                seen = str(line);
                third = str(rt::readLine(1));
              }),
              0);
    EXPECT_TRUE(seen == second) << seen.size();
    EXPECT_EQ(third, "third");
  }
}

// Files read line by line at once each keep their lines apart: a line that
// crosses the read buffer's edge is put together in a kept line, and reading
// the other files leaves it as it was; a file closed gives its kept line
// back for the next one opened.
TEST_F(LineRules, EveryReadingFileKeepsItsOwnLine) {
  const size_t edge = platform::kReadBufferBytes;
  auto across = [&](char letter) { return std::string(3000, letter); };
  auto fileWith = [&](char letter) { return filler(edge - 1000) + across(letter) + "\r\nend"; };
  const int files = platform::kFileNumbers;
  for (int n = 1; n <= files + 1; ++n) rtest::writeFile("F" + std::to_string(n) + ".TXT", fileWith(char('a' + n)));
  const size_t fillerLines = modelLines(filler(edge - 1000)).size();
  std::vector<std::string> seen(static_cast<size_t>(files + 2));
  EXPECT_EQ(failureOf([&] {
              std::vector<rt::Text> views(static_cast<size_t>(files + 2));
              auto openAndRead = [&](int number, int n) {
                const std::string name = "F" + std::to_string(n) + ".TXT";
                rt::openFile(number, rt::cstr(name.c_str()), rt::FileMode::SequentialRead);
                for (size_t i = 0; i < fillerLines; ++i) rt::readLine(number);
                views[static_cast<size_t>(n)] = rt::readLine(number);
              };
              for (int number = 1; number <= files; ++number) openAndRead(number, number);
              for (int n = 1; n <= files; ++n) seen[static_cast<size_t>(n)] = str(views[static_cast<size_t>(n)]);
              rt::closeFile(1);
              openAndRead(1, files + 1);
              for (int n = 2; n <= files + 1; ++n) seen[static_cast<size_t>(n)] = str(views[static_cast<size_t>(n)]);
              rt::closeAllFiles();
            }),
            0);
  for (int n = 1; n <= files + 1; ++n) EXPECT_TRUE(seen[static_cast<size_t>(n)] == across(char('a' + n))) << n;
}

// Runs of NUL bytes of every length that matters to passing them eight at
// a time, and runs that cross the read buffer's edge or fill whole buffers,
// between text, before line ends and byte 26, and at the end of the file.
TEST_F(LineRules, LongRunsOfNulBytes) {
  const size_t edge = platform::kReadBufferBytes;
  const std::string head = filler(edge - 5);
  for (size_t run : {size_t{1}, size_t{7}, size_t{8}, size_t{9}, size_t{17}, size_t{4096}, edge - 3, 3 * edge + 5}) {
    const std::string nuls(run, '\0');
    for (const std::string& bytes :
         {"ab" + nuls + "cd\r\nx", head + "ab" + nuls + "\r\ny", nuls + "\n" + nuls + "\rz\r", "q" + nuls,
          head + nuls + "\x1a" "after", "k\r" + nuls + "\nm"}) {
      SCOPED_TRACE(testing::Message() << "run " << run << " file of " << bytes.size());
      Reading r = readAll(bytes);
      EXPECT_EQ(brief(r.lines), brief(modelLines(bytes)));
      EXPECT_EQ(r.failure, rt::kInputPastEnd);
    }
  }
}

TEST_F(LineRules, RandomFilesAgreeWithTheModel) {
  std::mt19937 random(20240521);
  const char alphabet[] = {'a', 'b', '\r', '\n', '\r', '\n', '\0', ' '};
  for (int round = 0; round < 12; ++round) {
    const size_t size = 1000 + random() % (3 * platform::kReadBufferBytes);
    std::string bytes(size, 'a');
    for (char& c : bytes) c = alphabet[random() % sizeof alphabet];
    if (round % 3 == 0) bytes[random() % size] = '\x1a';
    SCOPED_TRACE(round);
    Reading r = readAll(bytes);
    EXPECT_EQ(brief(r.lines), brief(modelLines(bytes)));
    EXPECT_EQ(r.failure, rt::kInputPastEnd);
  }
}

// Reads every line's start of `bytes` (as file T.TXT) until reading fails.
Reading readStarts(const std::string& bytes, int32_t keep) {
  rtest::writeFile("T.TXT", bytes);
  Reading r;
  r.failure = failureOf([&] {
    rt::openFile(1, rt::lit("T.TXT"), rt::FileMode::SequentialRead);
    for (;;) r.lines.push_back(str(rt::readLineStart(1, keep)));
  });
  return r;
}

Lines startsOf(const Lines& lines, size_t keep) {
  Lines starts;
  for (const std::string& line : lines) starts.push_back(line.substr(0, keep));
  return starts;
}

// A caller that needs only a line's start gets the same lines, cut, and the
// same length rule: the part not kept still counts towards 32767, dropped
// NULs still do not, and an LF in that part still keeps a CR in the line.
TEST_F(LineRules, LineStartsFollowTheSameRules) {
  const int32_t edge = platform::kReadBufferBytes;
  const std::string longest(rt::kMaxTextLength, 'x');
  struct Case {
    const char* what;
    std::string bytes;
    int failure;
  };
  const Case cases[] = {
      {"longest line, then another", longest + "\r\nnext\r\n", rt::kInputPastEnd},
      {"one byte too long", longest + "y\r\nnext", rt::kArgumentOutOfRange},
      {"40000 bytes", std::string(40000, 'x') + "\r\n", rt::kArgumentOutOfRange},
      {"NULs past the start are not counted", longest.substr(3) + std::string(5, '\0') + "abc\r\nz",
       rt::kInputPastEnd},
      {"LF CR past the start stays in the line", std::string(20000, ' ') + "\n\rrest\r\nz", rt::kInputPastEnd},
      {"blanks without a line end, then a form feed", "\r\n" + std::string(11400, ' ') + "\f\r\nA\r\n",
       rt::kInputPastEnd},
      {"a long line across the buffer's edge", filler(static_cast<size_t>(edge - 10)) + longest + "\r\nz",
       rt::kInputPastEnd},
      {"too long across the buffer's edge", filler(static_cast<size_t>(edge - 10)) + longest + "yz\r\n",
       rt::kArgumentOutOfRange},
      {"ends at byte 26 past the start", std::string(5000, 'q') + "\x1a" + "after", rt::kInputPastEnd},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (int32_t keep : {1, 80, rt::kLongestLineStart}) {
      SCOPED_TRACE(keep);
      Reading whole = readAll(c.bytes);
      Reading starts = readStarts(c.bytes, keep);
      EXPECT_EQ(starts.failure, c.failure);
      EXPECT_EQ(whole.failure, c.failure);
      EXPECT_EQ(brief(starts.lines), brief(startsOf(whole.lines, static_cast<size_t>(keep))));
      if (c.failure == rt::kInputPastEnd) {
        EXPECT_EQ(brief(starts.lines), brief(startsOf(modelLines(c.bytes), static_cast<size_t>(keep))));
      }
    }
  }
}

// Reads every line of `bytes` (as file T.TXT) within `longest` until
// reading fails: each line's kept bytes, marked "+" when it was longer.
Reading readWithin(const std::string& bytes, int32_t longest) {
  rtest::writeFile("T.TXT", bytes);
  Reading r;
  r.failure = failureOf([&] {
    rt::openFile(1, rt::lit("T.TXT"), rt::FileMode::SequentialRead);
    for (;;) {
      bool fits = false;
      rt::Text line = rt::readLineWithin(1, longest, fits);
      r.lines.push_back(str(line) + (fits ? "" : "+"));
    }
  });
  return r;
}

// A caller with a longest line of its own gets the line whole up to it and
// is told of a longer one, on every machine (512 bytes are kept on all of
// them); what follows a long line is read as always, and the text rule's
// 32767 still holds.
TEST_F(LineRules, LinesWithinTheCallersLongest) {
  const int32_t edge = platform::kReadBufferBytes;
  struct Case {
    const char* what;
    std::string bytes;
    int failure;
  };
  const Case cases[] = {
      {"short, empty, 511, 512 and 513 bytes",
       "abc\r\n\r\n" + std::string(511, 'a') + "\r\n" + std::string(512, 'b') + "\r\n" + std::string(513, 'c') +
           "\r\nz",
       rt::kInputPastEnd},
      {"NULs do not count", std::string(300, 'n') + std::string(400, '\0') + std::string(212, 'n') + "\r\nz",
       rt::kInputPastEnd},
      {"20000 bytes, then a line", std::string(20000, 'x') + "\r\nnext\r\n", rt::kInputPastEnd},
      {"513 bytes across the buffer's edge", filler(static_cast<size_t>(edge - 100)) + std::string(513, 'e') + "\r\nz",
       rt::kInputPastEnd},
      {"beyond the text rule", std::string(rt::kMaxTextLength + 1, 'y') + "\r\n", rt::kArgumentOutOfRange},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (int32_t longest : {70, rt::kLineKeptEverywhere}) {
      SCOPED_TRACE(longest);
      Lines expected;
      for (const std::string& line : modelLines(c.bytes)) {
        expected.push_back(line.size() <= static_cast<size_t>(longest) ? line
                                                                       : line.substr(0, static_cast<size_t>(longest)) + "+");
      }
      Reading within = readWithin(c.bytes, longest);
      EXPECT_EQ(within.failure, c.failure);
      if (c.failure == rt::kInputPastEnd) {
        EXPECT_EQ(brief(within.lines), brief(expected));
      }
    }
  }
}

}  // namespace

namespace {

using rtest::failureOf;
using rtest::str;

class LineRulesCrOrLf : public rtest::InTempDir {};

constexpr rt::LineEnds kCrOrLf = rt::LineEnds::CrOrLf;

TEST_F(LineRulesCrOrLf, TableOfFiles) {
  using namespace std::string_literals;
  struct Case {
    const char* what;
    std::string bytes;
    Lines lines;
  };
  const Case cases[] = {
      {"LF only", "A\nB\n"s, {"A", "B"}},
      {"CR LF, lone CR, lone LF", "A\r\nB\rC\nD"s, {"A", "B", "C", "D"}},
      {"LF CR is two line ends", "A\n\rB"s, {"A", "", "B"}},
      {"two LFs make an empty line", "A\n\nB"s, {"A", "", "B"}},
      {"only one LF belongs to the CR", "A\r\n\nB"s, {"A", "", "B"}},
      {"NUL between CR and LF: two line ends", "A\r\0\nB"s, {"A", "", "B"}},
      {"NUL dropped before the LF", "A\0\nB"s, {"A", "B"}},
      {"byte 26 after an LF", "X\n\x1aY\n"s, {"X"}},
      {"no line end at the end", "A\nBC"s, {"A", "BC"}},
      {"empty file", ""s, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reading r = readAll(c.bytes, kCrOrLf);
    EXPECT_EQ(r.lines, c.lines);
    EXPECT_EQ(r.failure, rt::kInputPastEnd);
    EXPECT_EQ(modelLines(c.bytes, kCrOrLf), c.lines) << "the model disagrees";
  }
}

// A long LF-only file is many lines, not one overlong line; lines and their
// ends meet the read buffer's edge at every spot around it.
TEST_F(LineRulesCrOrLf, EndsAroundTheBufferEdge) {
  const int32_t edge = platform::kReadBufferBytes;
  const std::string tails[] = {"\nB\n", "\r\nB", "\n\rB", std::string("\0\nB", 3), "\n\x1a",
                               std::string("\r\0\nB", 4), "\n\n\r\n"};
  std::string head;
  while (head.size() < static_cast<size_t>(edge - 31500)) head += std::string(99, 'f') + "\n";
  for (int shift = -4; shift <= 2; ++shift) {
    for (const std::string& tail : tails) {
      const std::string bytes = head + std::string(static_cast<size_t>(edge + shift) - head.size(), 'a') + tail;
      SCOPED_TRACE(testing::Message() << "shift " << shift << " tail " << testing::PrintToString(tail));
      Reading r = readAll(bytes, kCrOrLf);
      EXPECT_EQ(brief(r.lines), brief(modelLines(bytes, kCrOrLf)));
      EXPECT_EQ(r.failure, rt::kInputPastEnd);
    }
  }
}

// The line end is searched for many bytes at a time: a CR or an LF found at
// every spot of such a stretch, and past it, and the one that comes first
// wins wherever the other stands.
TEST_F(LineRulesCrOrLf, LineEndAtEverySpotOfALongLine) {
  const std::string ends[] = {"\r", "\n", "\r\n", "\n\r"};
  for (size_t length = 0; length <= 40; ++length) {
    for (const std::string& end : ends) {
      const std::string line(length, 'x');
      const std::string bytes = line + end + std::string(length % 7, 'y') + "\rz" + std::string(20, 'w') + "\n";
      SCOPED_TRACE(testing::Message() << "length " << length << " end " << testing::PrintToString(end));
      const Lines lines = readAll(bytes, kCrOrLf).lines;
      ASSERT_FALSE(lines.empty());
      EXPECT_EQ(lines.front(), line);
      EXPECT_EQ(lines, modelLines(bytes, kCrOrLf));
    }
  }
}

TEST_F(LineRulesCrOrLf, LongestLineAndOneByteMore) {
  const std::string longest(rt::kMaxTextLength, 'x');
  EXPECT_EQ(readAll(longest + "\nnext", kCrOrLf).lines, (Lines{longest, "next"}));
  Reading tooLong = readAll(longest + "y\n", kCrOrLf);
  EXPECT_TRUE(tooLong.lines.empty());
  EXPECT_EQ(tooLong.failure, rt::kArgumentOutOfRange);
}

TEST_F(LineRulesCrOrLf, RandomFilesAgreeWithTheModel) {
  std::mt19937 random(20240522);
  const char alphabet[] = {'a', 'b', '\r', '\n', '\n', '\n', '\0', ' '};
  for (int round = 0; round < 12; ++round) {
    const size_t size = 1000 + random() % (3 * platform::kReadBufferBytes);
    std::string bytes(size, 'a');
    for (char& c : bytes) c = alphabet[random() % sizeof alphabet];
    if (round % 3 == 0) bytes[random() % size] = '\x1a';
    SCOPED_TRACE(round);
    Reading r = readAll(bytes, kCrOrLf);
    EXPECT_EQ(brief(r.lines), brief(modelLines(bytes, kCrOrLf)));
    EXPECT_EQ(r.failure, rt::kInputPastEnd);
  }
}

// The rule belongs to the open file: opening again starts with CR only.
TEST_F(LineRulesCrOrLf, OpeningAgainForgetsTheRule) {
  rtest::writeFile("T.TXT", "A\nB\n");
  std::string first, again;
  EXPECT_EQ(failureOf([&] {
              rt::openFile(1, rt::lit("T.TXT"), rt::FileMode::SequentialRead);
              rt::setLineEnds(1, kCrOrLf);
              first = str(rt::readLine(1));
              rt::closeFile(1);
              rt::openFile(1, rt::lit("T.TXT"), rt::FileMode::SequentialRead);
              again = str(rt::readLine(1));
            }),
            0);
  EXPECT_EQ(first, "A");
  EXPECT_EQ(again, "A\nB\n");
}

}  // namespace
