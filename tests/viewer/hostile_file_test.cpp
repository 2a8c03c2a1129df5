// Damaged and hostile files: whatever ALLFILES.EXE holds, the viewer ends
// the documented way (status 0 or 1) or shows what it holds; it never
// crashes or hangs. Keys cover every screen: the menu, pages, help.
#include <random>
#include <string>

#include "allfiles_builder.h"
#include "hostile_files.h"
#include "viewer_harness.h"

namespace viewer_test {
namespace {

class HostileFileTest : public ViewerTest {
 protected:
  void expectDocumentedEnd(const std::string& bytes, const std::string& keys) {
    writeAllFiles(bytes);
    RunResult run = runViewer(keys);
    EXPECT_TRUE(run.status == 0 || run.status == 1) << run.status;
  }
};

std::string everyScreen() {
  using namespace key;
  return kEnter + kF1 + "x" + kEnd + kEnter + kPageDown + kEnd + kF1 + kDown + kEsc + kHome +
         kEnter + kDown + kUp + kEsc + kPageDown + kEnter + kEnd + kEsc;
}

TEST_F(HostileFileTest, ControlBytesAndEscapeSequencesInNamesAndLines) {
  expectDocumentedEnd(hostileAreas().bytes(), everyScreen());
}

TEST_F(HostileFileTest, CutAnywhere) {
  const std::string whole = hostileAreas().bytes();
  for (size_t cut = 39990; cut < whole.size(); cut += cut < 40400 ? 7 : 331) {
    SCOPED_TRACE(cut);
    expectDocumentedEnd(whole.substr(0, cut), everyScreen());
  }
}

TEST_F(HostileFileTest, PositionsOfEveryKind) {
  for (const std::string& position : {std::string("0"), std::string("-1"), std::string("1501"),
                                      std::string("2147483647"), std::string("-2147483648"),
                                      std::string("55002"), std::string("1e9"), std::string("NaN"),
                                      std::string("99999999999999999999"), std::string("-0.5")}) {
    SCOPED_TRACE(position);
    AllFiles file = numberedAreas(5, 40);
    for (IndexEntry& entry : file.entries) entry.position = position;
    expectDocumentedEnd(file.bytes(), everyScreen());
  }
}

TEST_F(HostileFileTest, RandomDamageToIndexAndList) {
  const std::string whole = numberedAreas(40, 30).bytes();
  std::mt19937 random(1995);
  for (int round = 0; round < 60; ++round) {
    SCOPED_TRACE(round);
    std::string damaged = whole;
    for (int flips = 0; flips < 40; ++flips) {
      // Mostly into the index text and the start of the list copy.
      size_t at = 40000 + random() % (damaged.size() - 40000);
      if (flips % 2 == 0) at = 40000 + random() % 2000;
      damaged[at] = static_cast<char>(random() % 256);
    }
    std::string keys = key::kEnter;
    const std::string choices[] = {key::kEnter, key::kEsc, key::kDown, key::kUp, key::kPageDown,
                                   key::kPageUp, key::kEnd, key::kHome, key::kF1, "z"};
    for (int k = 0; k < 40; ++k) keys += choices[random() % 10];
    expectDocumentedEnd(damaged, keys);
  }
}

}  // namespace
}  // namespace viewer_test
