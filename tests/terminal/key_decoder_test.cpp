// The key decoder: byte sequences from the terminals in use to PC key codes.
#include "platform/terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/keyboard.h"
#include "platform/test_seams.h"

namespace {

using namespace platform::keys;

// All keys a byte string gives when nothing more will come.
std::vector<int> keysOf(const std::string& bytes) {
  KeyReader reader;
  reset(reader);
  append(reader, reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<int>(bytes.size()));
  std::vector<int> keys;
  for (int key; (key = next(reader, 0, true)) >= 0;) keys.push_back(key);
  return keys;
}

struct SequenceCase {
  const char* what;
  std::string bytes;
  int key;
};

constexpr int kF(int n) { return n <= 10 ? kF1 + 0x100 * (n - 1) : n == 11 ? kF11 : kF12; }

const SequenceCase kSequenceCases[] = {
    // xterm normal and application cursor keys
    {"xterm Up", "\x1b[A", kUp},
    {"xterm Down", "\x1b[B", kDown},
    {"xterm Right", "\x1b[C", kRight},
    {"xterm Left", "\x1b[D", kLeft},
    {"xterm Home", "\x1b[H", kHome},
    {"xterm End", "\x1b[F", kEnd},
    {"application Up", "\x1bOA", kUp},
    {"application Down", "\x1bOB", kDown},
    {"application Right", "\x1bOC", kRight},
    {"application Left", "\x1bOD", kLeft},
    {"application Home", "\x1bOH", kHome},
    {"application End", "\x1bOF", kEnd},
    // modified keys are their plain keys
    {"Ctrl+Up", "\x1b[1;5A", kUp},
    {"Shift+Down", "\x1b[1;2B", kDown},
    {"Alt+Ctrl+Right", "\x1b[1;7C", kRight},
    {"Ctrl+Home", "\x1b[1;5H", kHome},
    {"Shift+End", "\x1b[1;2F", kEnd},
    {"Ctrl+PgDn", "\x1b[6;5~", kPageDown},
    {"Shift+F5", "\x1b[15;2~", kF(5)},
    {"Ctrl+F1 xterm", "\x1b[1;5P", kF(1)},
    {"Shift+F4 xterm", "\x1b[1;2S", kF(4)},
    {"old xterm Ctrl+F1", "\x1bO5P", kF(1)},
    {"rxvt Shift+Up", "\x1b[a", kUp},
    {"rxvt Shift+Left", "\x1b[d", kLeft},
    {"rxvt Ctrl+Down", "\x1bOb", kDown},
    {"rxvt Ctrl+Right", "\x1bOc", kRight},
    {"rxvt Shift+PgUp", "\x1b[5$", kPageUp},
    {"rxvt Ctrl+Del", "\x1b[3^", kDelete},
    {"rxvt Ctrl+Shift+Ins", "\x1b[2@", kInsert},
    // VT220 editing keys, as xterm, rxvt and the Linux console send them
    {"Home (linux, rxvt)", "\x1b[1~", kHome},
    {"Ins", "\x1b[2~", kInsert},
    {"Del", "\x1b[3~", kDelete},
    {"End (linux)", "\x1b[4~", kEnd},
    {"PgUp", "\x1b[5~", kPageUp},
    {"PgDn", "\x1b[6~", kPageDown},
    {"Home (rxvt)", "\x1b[7~", kHome},
    {"End (rxvt)", "\x1b[8~", kEnd},
    // function keys
    {"F1 xterm", "\x1bOP", kF(1)},
    {"F2 xterm", "\x1bOQ", kF(2)},
    {"F3 xterm", "\x1bOR", kF(3)},
    {"F4 xterm", "\x1bOS", kF(4)},
    {"F1 rxvt", "\x1b[11~", kF(1)},
    {"F2 rxvt", "\x1b[12~", kF(2)},
    {"F3 rxvt", "\x1b[13~", kF(3)},
    {"F4 rxvt", "\x1b[14~", kF(4)},
    {"F5", "\x1b[15~", kF(5)},
    {"F6", "\x1b[17~", kF(6)},
    {"F7", "\x1b[18~", kF(7)},
    {"F8", "\x1b[19~", kF(8)},
    {"F9", "\x1b[20~", kF(9)},
    {"F10", "\x1b[21~", kF(10)},
    {"F11", "\x1b[23~", kF(11)},
    {"F12", "\x1b[24~", kF(12)},
    {"F1 linux", "\x1b[[A", kF(1)},
    {"F2 linux", "\x1b[[B", kF(2)},
    {"F3 linux", "\x1b[[C", kF(3)},
    {"F4 linux", "\x1b[[D", kF(4)},
    {"F5 linux", "\x1b[[E", kF(5)},
    // ordinary keys
    {"Enter from CR", "\r", 13},
    {"Enter from LF", "\n", 13},
    {"Enter from CR LF", "\r\n", 13},
    {"Backspace from DEL", "\x7f", 8},
    {"Backspace from BS", "\b", 8},
    {"Tab", "\t", 9},
    {"Shift+Tab", "\x1b[Z", 9},
    {"keypad Enter", "\x1bOM", 13},
    {"letter", "a", 'a'},
    {"Ctrl+A", "\x01", 1},
    {"e acute in UTF-8", "\xc3\xa9", 0x82},
    {"no-break space in UTF-8", "\xc2\xa0", 0xFF},
    {"box corner in UTF-8", "\xe2\x95\x94", 0xC9},
};

TEST(KeyDecoder, SequencesGiveTheirKeys) {
  for (const SequenceCase& c : kSequenceCases) {
    EXPECT_EQ(keysOf(c.bytes), std::vector<int>{c.key}) << c.what;
  }
}

TEST(KeyDecoder, SplitSequencesArePutTogether) {
  for (const SequenceCase& c : kSequenceCases) {
    if (static_cast<uint8_t>(c.bytes[0]) != 27 && static_cast<uint8_t>(c.bytes[0]) < 128) continue;
    for (size_t split = 1; split < c.bytes.size(); ++split) {
      KeyReader reader;
      reset(reader);
      append(reader, reinterpret_cast<const uint8_t*>(c.bytes.data()), static_cast<int>(split));
      EXPECT_EQ(next(reader, 1000, false), -1) << c.what << " split at " << split;
      // The rest comes a little later, still within the waiting time.
      append(reader, reinterpret_cast<const uint8_t*>(c.bytes.data()) + split,
             static_cast<int>(c.bytes.size() - split));
      EXPECT_EQ(next(reader, 1050, false), c.key) << c.what << " split at " << split;
      EXPECT_EQ(next(reader, 1050, true), -1) << c.what;
    }
  }
}

TEST(KeyDecoder, LoneEscapeIsEscOnceItsWaitIsOver) {
  KeyReader reader;
  reset(reader);
  const uint8_t esc = 27;
  append(reader, &esc, 1);
  EXPECT_EQ(next(reader, 5000, false), -1);
  EXPECT_EQ(settleTime(reader), 5000 + kLoneEscapeMs);
  EXPECT_EQ(next(reader, 5000 + kLoneEscapeMs - 1, false), -1);
  EXPECT_EQ(next(reader, 5000 + kLoneEscapeMs, false), 27);
  EXPECT_EQ(settleTime(reader), -1);
}

TEST(KeyDecoder, UnfinishedSequenceIsDroppedAfterItsWait) {
  KeyReader reader;
  reset(reader);
  std::string start = "\x1b[1;5";
  append(reader, reinterpret_cast<const uint8_t*>(start.data()), static_cast<int>(start.size()));
  EXPECT_EQ(next(reader, 0, false), -1);
  EXPECT_EQ(next(reader, kUnfinishedKeyMs - 1, false), -1);
  EXPECT_EQ(next(reader, kUnfinishedKeyMs, false), -1);
  EXPECT_EQ(reader.count, 0);
  const uint8_t x = 'x';
  append(reader, &x, 1);
  EXPECT_EQ(next(reader, kUnfinishedKeyMs, false), 'x');
}

TEST(KeyDecoder, EscapeBeforeAnotherByteIsEscThenThatKey) {
  EXPECT_EQ(keysOf("\x1bx"), (std::vector<int>{27, 'x'}));
  EXPECT_EQ(keysOf("\x1b\x1b"), (std::vector<int>{27, 27}));
  EXPECT_EQ(keysOf("\x1b\r"), (std::vector<int>{27, 13}));
  EXPECT_EQ(keysOf("\x1b\x1b[A"), (std::vector<int>{27, kUp}));
  // At the end of the input a lone Esc does not wait.
  EXPECT_EQ(keysOf("\x1b"), std::vector<int>{27});
}

TEST(KeyDecoder, UnknownAndBrokenSequencesAreDroppedWhole) {
  EXPECT_EQ(keysOf("\x1b[99~q"), std::vector<int>{'q'});
  EXPECT_EQ(keysOf("\x1b[27;5;13~q"), std::vector<int>{'q'});  // modifyOtherKeys
  EXPECT_EQ(keysOf("\x1b[?1;2cq"), std::vector<int>{'q'});     // an answer never asked for
  EXPECT_EQ(keysOf("\x1b[I\x1b[Oq"), std::vector<int>{'q'});   // focus reports
  EXPECT_EQ(keysOf("\x1bO5Xq"), std::vector<int>{'q'});
  EXPECT_EQ(keysOf("\x1b[[Zq"), std::vector<int>{'q'});
  // A control byte inside breaks the sequence; the byte itself is a key.
  EXPECT_EQ(keysOf("\x1b[1\r"), std::vector<int>{13});
  // Overlong parameter runs are dropped without waiting for an end.
  EXPECT_EQ(keysOf("\x1b[" + std::string(40, '1') + "~q"), std::vector<int>{'q'});
  // Nothing a key of its own: NUL, stray or overlong UTF-8, characters
  // the code page lacks.
  EXPECT_EQ(keysOf(std::string("\0q", 2)), std::vector<int>{'q'});
  EXPECT_EQ(keysOf("\x80\xbfq"), std::vector<int>{'q'});
  EXPECT_EQ(keysOf("\xc0\x80q"), std::vector<int>{'q'});
  EXPECT_EQ(keysOf("\xe2\x82\xacq"), std::vector<int>{'q'});      // euro sign
  EXPECT_EQ(keysOf("\xf0\x9f\x98\x80q"), std::vector<int>{'q'});  // emoji
  EXPECT_EQ(keysOf("\xc3q"), std::vector<int>{'q'});              // cut short
}

// The keys of `bytes` arriving in reads of the given sizes (the last size
// repeats), each read decoded as far as it goes before the next comes.
std::vector<int> keysByReads(const std::string& bytes, const std::vector<size_t>& sizes) {
  KeyReader reader;
  reset(reader);
  std::vector<int> keys;
  size_t at = 0;
  for (size_t read = 0; at < bytes.size(); ++read) {
    size_t size = std::min(sizes[std::min(read, sizes.size() - 1)], bytes.size() - at);
    size = std::min(size, static_cast<size_t>(room(reader)));
    append(reader, reinterpret_cast<const uint8_t*>(bytes.data()) + at, static_cast<int>(size));
    at += size;
    for (int key; (key = next(reader, 0, false)) >= 0;) keys.push_back(key);
  }
  for (int key; (key = next(reader, 0, true)) >= 0;) keys.push_back(key);
  return keys;
}

TEST(KeyDecoder, OverlongSequencesAreDroppedWholeHoweverTheyArrive) {
  const std::string semicolons40 = "\x1b[" + std::string(40, ';') + "A";
  const std::vector<std::pair<std::string, std::vector<int>>> cases = {
      {semicolons40 + "q", {'q'}},
      {"\x1b[" + std::string(300, '1') + "~q", {'q'}},             // longer than the reader holds
      {"\x1b[" + std::string(40, '1') + "  ~q", {'q'}},            // intermediates after them
      {"\x1bO" + std::string(40, '2') + "$Pq", {'q'}},             // '$' is an intermediate after ESC O
      {"\x1b[" + std::string(40, '1') + "$q", {'q'}},              // and ends one after ESC [
      {"\x1b[" + std::string(40, '1') + "\rq", {13, 'q'}},         // broken: the control byte stays
      {"\x1b[" + std::string(40, '1') + " 5q", {'5', 'q'}},        // a parameter after an intermediate
      {"\x1b[" + std::string(31, '1') + "~\x1b[A", {kUp}},         // 33 bytes: still too long
      {"\x1b[" + std::string(30, '1') + "~\x1b[A", {kUp}},         // 32 bytes: unknown, dropped
      {"\x1b[" + std::string(33, ';') + "\x1b[Bz", {kDown, 'z'}},  // an ESC breaks it
  };
  for (const auto& [bytes, keys] : cases) {
    SCOPED_TRACE(bytes.size());
    EXPECT_EQ(keysByReads(bytes, {bytes.size()}), keys) << "in one read";
    EXPECT_EQ(keysByReads(bytes, {1}), keys) << "byte by byte";
    for (size_t split = 1; split < bytes.size(); ++split) {
      ASSERT_EQ(keysByReads(bytes, {split, bytes.size()}), keys) << "split after " << split;
    }
  }
}

TEST(KeyDecoder, CarriageReturnThenLineFeedIsOneEnterEvenWhenSplit) {
  EXPECT_EQ(keysOf("\r\n\r\n"), (std::vector<int>{13, 13}));
  EXPECT_EQ(keysOf("\n\n"), (std::vector<int>{13, 13}));
  EXPECT_EQ(keysOf("\r\r"), (std::vector<int>{13, 13}));
  KeyReader reader;
  reset(reader);
  append(reader, reinterpret_cast<const uint8_t*>("\r"), 1);
  EXPECT_EQ(next(reader, 0, false), 13);
  append(reader, reinterpret_cast<const uint8_t*>("\na"), 2);
  EXPECT_EQ(next(reader, 0, false), 'a');
}

TEST(KeyboardScript, GivesKeysThenClosedAtOnce) {
  std::string bytes = "a\x1b[Bz\x1b";
  platform::keyboard::openScript(reinterpret_cast<const uint8_t*>(bytes.data()),
                                 static_cast<int64_t>(bytes.size()));
  EXPECT_FALSE(platform::keyboard::inputClosed());
  EXPECT_EQ(platform::keyboard::poll(), 'a');
  EXPECT_EQ(platform::keyboard::wait(), kDown);
  EXPECT_EQ(platform::keyboard::wait(), 'z');
  EXPECT_EQ(platform::keyboard::wait(), 27);
  EXPECT_TRUE(platform::keyboard::inputClosed());
  EXPECT_EQ(platform::keyboard::wait(), platform::keyboard::kInputClosed);
  EXPECT_EQ(platform::keyboard::poll(), platform::keyboard::kInputClosed);
  platform::keyboard::close();
}

}  // namespace
