// A list whose area name and lines are full of control bytes and terminal
// escape sequences, converted and viewed on a pseudo-terminal: every screen
// is walked, and nothing of the list reaches the terminal as a control.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "converted_folder.h"
#include "editions.h"
#include "sample_list.h"
#include "screen_checks.h"

namespace endtoend {
namespace {

// Sequences a terminal would act on: set the title, clear, switch to the
// alternate screen, ask for the cursor position and the terminal's kind,
// a device control string, and the same in their one-byte C1 forms.
const std::string kEscapes =
    "\x1b]0;owned\x07\x1b[2J\x1b[?1049h\x1b[6n\x1b[c\x1bP+q544e\x1b\\\x1b[31mred\x9b" "6n\x9d" "0;x\x07\x90q";

std::string everyControlByte() {
  std::string bytes;
  for (int b = 1; b < 32; ++b) {
    if (b != 13 && b != 26) bytes += static_cast<char>(b);  // a line end, the list's end
  }
  return bytes;
}

std::string everyHighByte() {
  std::string bytes(1, '\x7f');
  for (int b = 128; b < 256; ++b) bytes += static_cast<char>(b);
  return bytes;
}

SampleList hostileList() {
  std::vector<std::string> lines;
  for (int i = 1; i <= 60; ++i) {
    // A line must not begin with a form feed: that would start an area.
    std::string line = "line " + std::to_string(i) + " ";
    switch (i % 3) {
      case 0: line += kEscapes; break;
      case 1: line += everyControlByte(); break;
      default: line += everyHighByte(); break;
    }
    lines.push_back(line);
  }
  return withArea(bundledSample(), "Esc \x1b[31m\x1b]0;t\x07\x9b" "6n", lines);
}

// What a terminal must never be sent: any control byte but the line end,
// the bell and the escape that starts the screen's own sequences; any
// escape sequence but the cursor, erase and colour ones (no query, no mode
// but the cursor's visibility, no title, no device string); C1 codes; and
// outside UTF-8, any byte above 127.
std::vector<std::string> controlsSent(const std::string& out, bool utf8) {
  std::vector<std::string> found;
  const std::string finals = "@ABCDEFGHJKLMPSTXdfmrsu`";
  for (size_t i = 0; i < out.size(); ++i) {
    const unsigned char byte = static_cast<unsigned char>(out[i]);
    if (byte == 0x1b) {
      size_t end = i + 1;
      if (end >= out.size() || out[end] != '[') {
        found.push_back("escape not followed by [ at " + std::to_string(i));
        continue;
      }
      ++end;
      while (end < out.size() && (isdigit(static_cast<unsigned char>(out[end])) || out[end] == ';' || out[end] == '?'))
        ++end;
      const std::string sequence = out.substr(i, end + 1 - i);
      const bool privateMode = sequence.find('?') != std::string::npos;
      if (end >= out.size() ||
          (privateMode ? sequence != "\x1b[?25h" && sequence != "\x1b[?25l" : finals.find(out[end]) == std::string::npos))
        found.push_back("sequence ESC" + sequence.substr(1) + " at " + std::to_string(i));
      i = end;
    } else if (byte < 32 && byte != '\r' && byte != '\n' && byte != '\a') {
      found.push_back("control byte " + std::to_string(byte) + " at " + std::to_string(i));
    } else if (byte == 127) {
      found.push_back("DEL at " + std::to_string(i));
    } else if (!utf8 && byte > 127) {
      found.push_back("byte " + std::to_string(byte) + " outside UTF-8 at " + std::to_string(i));
    } else if (utf8 && byte == 0xC2 && i + 1 < out.size() && static_cast<unsigned char>(out[i + 1]) < 0xA0) {
      found.push_back("C1 code at " + std::to_string(i));
    }
  }
  return found;
}

class ViewerHostileList : public testing::TestWithParam<const EditionTexts*> {
 protected:
  void SetUp() override {
    std::string why;
    if (!canRunViewer(texts(), why)) GTEST_SKIP() << why;
  }
  const EditionTexts& texts() const { return *GetParam(); }
};

TEST_P(ViewerHostileList, NoControlReachesTheTerminal) {
  ConvertedFolder folder(hostileList(), texts());
  ASSERT_TRUE(folder.ok()) << folder.problem();
  ASSERT_NE(folder.indexNames().back().find("\x1b]0;t"), std::string::npos) << "the name keeps its escapes";

  for (bool utf8 : {true, false}) {
    SCOPED_TRACE(utf8 ? "UTF-8" : "C locale");
    std::unique_ptr<Screen> started = folder.start("./ALLFILES.EXE", {{"LANG", utf8 ? "C.UTF-8" : "C"}});
    Screen& screen = *started;

    ASSERT_TRUE(screen.waitFor(texts().startPrompt)) << screen.dump();
    screen.press(kEnter);
    ASSERT_TRUE(screen.waitFor(texts().menuStatus)) << screen.dump();
    screen.press(kEnd);
    screen.press(kEnter);
    ASSERT_TRUE(screen.waitFor(texts().viewStatus)) << screen.dump();
    for (const char* key : {kPgDn, kDown, kEnd, kUp, kPgUp, kHome}) {
      screen.press(key);
      screen.settle();
    }
    screen.press(kF1);
    ASSERT_TRUE(screen.waitFor(texts().viewHelpPrompt)) << screen.dump();
    screen.press("x");
    ASSERT_TRUE(screen.waitFor(texts().viewStatus)) << screen.dump();
    screen.press(kEsc);
    ASSERT_TRUE(screen.waitFor(texts().menuStatus)) << screen.dump();
    screen.press(kEsc);
    ASSERT_TRUE(screen.waitFor(texts().farewellPrompt)) << screen.dump();
    screen.press("x");
    ASSERT_TRUE(screen.session().waitForExit());
    EXPECT_EQ(screen.session().exitStatus(), 0);

    const std::string& output = screen.session().output();
    std::vector<std::string> found = controlsSent(output, utf8);
    EXPECT_TRUE(found.empty()) << found.size() << " found, the first: " << found.front();
    if (utf8) {
      EXPECT_NE(output.find("\xe2\x86\x90[31m"), std::string::npos) << "the name's escape shown as its glyph";
    }
  }
}

// The check above must be able to fail.
TEST(TerminalControlCheck, SeesWhatATerminalWouldActOn) {
  EXPECT_TRUE(controlsSent("\x1b[0m\x1b[1;2H\x1b[?25l\x1b[2J\x1b[3Cab\r\n\a", false).empty());
  for (const std::string& bad : {std::string("\x1b]0;t\x07"), std::string("\x1b[6n"), std::string("\x1b[?1049h"),
                                 std::string("\x1bP"), std::string("a\x0c"), std::string("\x7f"),
                                 std::string("\xc2\x9b"), std::string("\x1b[31")}) {
    EXPECT_FALSE(controlsSent(bad, true).empty()) << bad.substr(1);
  }
  EXPECT_FALSE(controlsSent("\xe2\x95\x90", false).empty()) << "UTF-8 where the locale has none";
}

INSTANTIATE_TEST_SUITE_P(BothEditions, ViewerHostileList, testing::Values(&englishEdition(), &dutchEdition()),
                         [](const testing::TestParamInfo<const EditionTexts*>& param) {
                           return std::string(param.param->name);
                         });

}  // namespace
}  // namespace endtoend
