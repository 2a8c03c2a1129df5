// Loading the area index: nameLine, the pairs up to the end marker or the
// 451st pair, and the values of position lines.
#include <string>
#include <vector>

#include "allfiles_builder.h"
#include "hostile_files.h"
#include "layout/layout.h"
#include "runtime/files.h"
#include "viewer/area_index.h"
#include "viewer/viewer_state.h"
#include "viewer_harness.h"

namespace viewer_test {
namespace {

struct Loaded {
  int count = -1;
  int32_t nameLine = -1;
  std::vector<std::string> names;
  std::vector<int32_t> positions;
  std::string nextLine;  // the line read right after loading
};

class AreaIndexTest : public ViewerTest {
 protected:
  // Loads the index of `file` as start-up does.
  Loaded load(const AllFiles& file) {
    writeAllFiles(file.bytes());
    Loaded loaded;
    loaded_ = &loaded;
    status = runBody([this] {
      rt::openFile(viewer::kOwnFile, rt::lit("ALLFILES.EXE"), rt::FileMode::SequentialRead);
      rt::seekByte(viewer::kOwnFile, layout::kIndexReadByte);
      loaded_->count = viewer::loadAreaIndex();
      loaded_->nameLine = viewer::gAreas.nameLine;
      for (int k = 1; k <= loaded_->count; ++k) {
        rt::Text name = viewer::areaName(k);
        loaded_->names.emplace_back(reinterpret_cast<const char*>(name.bytes),
                                    static_cast<size_t>(name.length));
        loaded_->positions.push_back(viewer::recordedPosition(k));
      }
      rt::Text next = rt::readLine(viewer::kOwnFile);
      loaded_->nextLine.assign(reinterpret_cast<const char*>(next.bytes),
                               static_cast<size_t>(next.length));
    }).status;
    return loaded;
  }

  int status = -1;

 private:
  Loaded* loaded_ = nullptr;
};

AllFiles entries(int count) {
  AllFiles file;
  for (int k = 1; k <= count; ++k) file.entries.push_back({std::to_string(45000 + 128 * k), areaLabel(k)});
  file.listCopy = kFormFeedLine + "LIST COPY\r\n";
  return file;
}

TEST_F(AreaIndexTest, ExactlyFourHundredFiftyAreasAndTheMarkerIsRead) {
  Loaded loaded = load(entries(450));
  ASSERT_EQ(loaded.count, 450);
  EXPECT_EQ(loaded.names[449], "Area 450");
  EXPECT_EQ(loaded.positions[449], 45000 + 128 * 450);
  EXPECT_EQ(loaded.nextLine.substr(0, 10), std::string(10, ' ')) << "the marker was read";
  EXPECT_EQ(loaded.nameLine, 2);
}

TEST_F(AreaIndexTest, TheFourHundredFiftyFirstPairIsReadAndDropped) {
  Loaded loaded = load(entries(460));
  ASSERT_EQ(loaded.count, 450);
  EXPECT_EQ(loaded.names.back(), "Area 450");
  EXPECT_EQ(loaded.nextLine, std::to_string(45000 + 128 * 452))
      << "nothing after the 451st pair is read";
}

TEST_F(AreaIndexTest, WithoutAMarkerFollowingLinesArePairsUntilTheEndOfTheFile) {
  AllFiles file = entries(3);
  file.endMarker = false;
  load(file);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(lastFailure, 62);
}

TEST_F(AreaIndexTest, WithoutAMarkerLoadingStopsAtFourHundredFiftyWithoutFailure) {
  AllFiles file = entries(2);
  file.endMarker = false;
  for (int k = 0; k < 1000; ++k) file.afterIndex += "a list line\r\n";
  Loaded loaded = load(file);
  EXPECT_EQ(status, 0);
  ASSERT_EQ(loaded.count, 450);
  EXPECT_EQ(loaded.positions[2], 0) << "a line that is no number has the value 0";
}

// The blanks that fill the index's region up to the list are one line of
// thousands of bytes: an index without its marker that reaches them is a
// damaged index, whatever lies behind them.
TEST_F(AreaIndexTest, WithoutAMarkerTheRegionsFillingIsADamagedIndex) {
  AllFiles file = entries(2);
  file.endMarker = false;
  for (int k = 0; k < 1000; ++k) file.listCopy += "a list line\r\n";
  load(file);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(lastFailure, 62);
}

TEST_F(AreaIndexTest, TheMarkerTestIsExact) {
  for (const std::string& lookalike : {kEndMarker + " ", std::string("<no more area's>"), " " + kEndMarker}) {
    SCOPED_TRACE(lookalike);
    AllFiles file = entries(1);
    file.endMarker = false;
    file.afterIndex = lookalike + kCrLf + "NAME AFTER IT" + kCrLf + kEndMarker + kCrLf;
    Loaded loaded = load(file);
    ASSERT_EQ(loaded.count, 2);
    EXPECT_EQ(loaded.positions[1], 0);
    EXPECT_EQ(loaded.names[1], "NAME AFTER IT");
  }
}

TEST_F(AreaIndexTest, AnIndexWithoutAreas) {
  Loaded loaded = load(entries(0));
  EXPECT_EQ(loaded.count, 0);
  EXPECT_EQ(status, 0);
}

TEST_F(AreaIndexTest, NamesAreStoredAsRead) {
  AllFiles file = entries(3);
  file.entries[0].name = "  padded both ends  ";
  file.entries[1].name = "";
  file.entries[2].name = "tab\there \x01\x1b[2J";
  Loaded loaded = load(file);
  ASSERT_EQ(loaded.count, 3);
  EXPECT_EQ(loaded.names[0], "  padded both ends  ");
  EXPECT_EQ(loaded.names[1], "");
  EXPECT_EQ(loaded.names[2], "tab\there \x01\x1b[2J");
}

TEST_F(AreaIndexTest, ValuesOfLines) {
  struct Case {
    std::string firstLine;
    int32_t nameLine;  // the line it names; 0 for none
    std::string position;
    int32_t value;
  };
  const Case cases[] = {
      {"3", 3, "45128", 45128},
      {"  7", 7, " \t45256", 45256},
      {"2.5", 0, "45128.5", 45128},  // halves to the even neighbour
      {"x", 0, "45129.5", 45130},
      {"-1", -1, "-200", -200},
      {"1e3", 1000, "abc", 0},
      {"", 0, "2147483647", 2147483647},
      {"20e-1", 2, "-2147483648.5", INT32_MIN},
      {"1e300", 0, "4512.85e1", 45128},
      {"2.000000000000000001", 0, "45127.49999999999999", 45127},  // exact, not rounded to a double
      {"1501", 1501, "0.5", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.firstLine + " / " + c.position);
    AllFiles file = entries(1);
    file.firstLine = c.firstLine;
    file.entries[0].position = c.position;
    Loaded loaded = load(file);
    ASSERT_EQ(loaded.count, 1);
    EXPECT_EQ(loaded.nameLine, c.nameLine);
    EXPECT_EQ(loaded.positions[0], c.value);
  }
}

TEST_F(AreaIndexTest, APositionBeyond32BitsOverflows) {
  AllFiles file = entries(2);
  file.entries[1].position = "2147483648";
  load(file);
  EXPECT_EQ(lastFailure, 6);
}

TEST_F(AreaIndexTest, TheDroppedPairIsNotConverted) {
  // Beyond 32 bits, and beyond any number at all.
  for (const std::string& position : {std::string("99999999999"), std::string("1e999")}) {
    SCOPED_TRACE(position);
    AllFiles file = entries(451);
    file.entries[450].position = position;
    Loaded loaded = load(file);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(loaded.count, 450);
    EXPECT_EQ(loaded.nextLine, std::string(kEndMarker)) << "the dropped name line was read";
  }
}

// The index's limits are rules of the viewer, not of the machine's memory:
// up to them the index loads as written, one byte more is a damaged index
// (the damaged-file message) on every target.
TEST_F(AreaIndexTest, LimitsOfLinesAndNamesAreTheSameOnEveryMachine) {
  struct Case {
    std::string what;
    AllFiles file;
    int count;  // areas loaded; 0 with failure 62
  };
  std::vector<Case> cases;
  for (IndexLine line : {IndexLine::First, IndexLine::Position, IndexLine::Name, IndexLine::DroppedName}) {
    const int areas = line == IndexLine::DroppedName ? 450 : 3;
    cases.push_back({indexLineName(line) + " of 512", withLongIndexLine(line, kLongestIndexLine), areas});
    cases.push_back({indexLineName(line) + " of 513", withLongIndexLine(line, kLongestIndexLine + 1), 0});
  }
  cases.push_back({"names of 14999 bytes", withNamesTotalling(kMostNameBytes), 215});
  cases.push_back({"names of 15000 bytes", withNamesTotalling(kMostNameBytes + 1), 0});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    lastFailure = 0;
    Loaded loaded = load(c.file);
    if (c.count == 0) {
      EXPECT_EQ(status, 1);
      EXPECT_EQ(lastFailure, 62);
      continue;
    }
    ASSERT_EQ(status, 0);
    ASSERT_EQ(loaded.count, c.count);
    EXPECT_EQ(loaded.nameLine, 2);
    EXPECT_EQ(loaded.positions[1], std::stoi(c.file.entries[1].position));
    EXPECT_EQ(loaded.names[1], c.file.entries[1].name) << "kept whole";
  }
}

}  // namespace
}  // namespace viewer_test
