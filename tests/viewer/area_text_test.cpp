// Finding an area's heading by the forward search and loading its lines.
#include <string>
#include <vector>

#include "allfiles_builder.h"
#include "runtime/failure.h"
#include "runtime/files.h"
#include "viewer/area_index.h"
#include "viewer/area_text.h"
#include "viewer/viewer_state.h"
#include "viewer_harness.h"

namespace viewer_test {
namespace {

struct Search {
  int count = -1;
  std::vector<std::string> slots;  // slots 0 .. 1500 as 80 bytes each
  std::string slot(int n) const { return slots.at(static_cast<size_t>(n)); }
};

std::string fitted(std::string line) {
  line.resize(80, ' ');
  return line;
}

const std::string kBlankSlot(80, ' ');

// The position whose search starts at the index region's last blank.
constexpr int32_t kFromIndexEnd = 56500;

class AreaTextTest : public ViewerTest {
 protected:
  Search search(const AllFiles& file, int32_t position, const std::string& name, int32_t nameLine) {
    writeAllFiles(file.bytes());
    Search found;
    found_ = &found;
    position_ = position;
    name_ = &name;
    nameLine_ = nameLine;
    runBody([this] {
      rt::openFile(viewer::kOwnFile, rt::lit("ALLFILES.EXE"), rt::FileMode::SequentialRead);
      rt::Text wanted{reinterpret_cast<const uint8_t*>(name_->data()), static_cast<int32_t>(name_->size())};
      found_->count = viewer::loadAreaLines(position_, wanted, nameLine_).count;
      for (int n = 0; n <= viewer::kMaxAreaLines; ++n) {
        found_->slots.emplace_back(reinterpret_cast<const char*>(viewer::slot(n)), 80);
      }
    });
    return found;
  }

  // The converter's position for area `k` (from 1) of `file`.
  static int32_t positionOf(const AllFiles& file, int k) {
    return std::stoi(file.entries.at(static_cast<size_t>(k - 1)).position);
  }

 private:
  Search* found_ = nullptr;
  int32_t position_ = 0;
  const std::string* name_ = nullptr;
  int32_t nameLine_ = 0;
};

TEST_F(AreaTextTest, AnAreaFollowedByAnotherEndsBeforeItsFormFeedLine) {
  AllFiles file = fromAreas({makeArea("FIRST", 4), makeArea("SECOND", 2), makeArea("THIRD", 1)});
  Search s = search(file, positionOf(file, 2), "SECOND", 2);
  ASSERT_EQ(s.count, 5);
  EXPECT_EQ(s.slot(1), fitted("=============================================="));
  EXPECT_EQ(s.slot(2), fitted("  Area : SECOND"));
  EXPECT_EQ(s.slot(5), fitted("SECOND file 0002  ZIP  12345  a file of this area"));
  EXPECT_EQ(s.slot(6), kBlankSlot) << "the next area's form-feed line is blanked";
}

TEST_F(AreaTextTest, TheLastAreaEndsAtTheEndOfTheFile) {
  AllFiles file = fromAreas({makeArea("FIRST", 4), makeArea("LAST", 3)});
  Search s = search(file, positionOf(file, 2), "LAST", 2);
  ASSERT_EQ(s.count, 6);
  EXPECT_EQ(s.slot(6), fitted("LAST file 0003  ZIP  12345  a file of this area"));
  EXPECT_EQ(s.slot(7), kBlankSlot);
}

TEST_F(AreaTextTest, AtMostFifteenHundredLinesAreLoaded) {
  AllFiles file = fromAreas({makeArea("BIG", 1600), makeArea("AFTER", 1)});
  Search s = search(file, positionOf(file, 1), "BIG", 2);
  ASSERT_EQ(s.count, 1500);
  EXPECT_EQ(s.slot(1500), fitted("BIG file 1497  ZIP  12345  a file of this area"));
}

TEST_F(AreaTextTest, LinesAreCutOrFilledToEightyCharacters) {
  ListArea area = makeArea("WIDE", 0);
  area.lines.push_back(std::string(100, 'x'));
  area.lines.push_back("");
  AllFiles file = fromAreas({area});
  Search s = search(file, positionOf(file, 1), "WIDE", 2);
  ASSERT_EQ(s.count, 5);
  EXPECT_EQ(s.slot(4), std::string(80, 'x'));
  EXPECT_EQ(s.slot(5), kBlankSlot);
}

TEST_F(AreaTextTest, AHeadingWithoutTheNameIsSkipped) {
  AllFiles file = fromAreas({makeArea("OTHER", 2), makeArea("WANTED", 2)});
  // Searching area 2 from area 1's position passes area 1 by.
  Search s = search(file, positionOf(file, 1), "WANTED", 2);
  ASSERT_EQ(s.count, 5);
  EXPECT_EQ(s.slot(2), fitted("  Area : WANTED"));
}

TEST_F(AreaTextTest, AnEarlierHeadingHoldingTheNameIsTakenInstead) {
  AllFiles file = fromAreas({makeArea("DOS UTILITIES", 3), makeArea("UTILITIES", 1)});
  Search s = search(file, positionOf(file, 1), "UTILITIES", 2);
  ASSERT_EQ(s.count, 6);
  EXPECT_EQ(s.slot(2), fitted("  Area : DOS UTILITIES"));
}

TEST_F(AreaTextTest, TheNameTestIsExactBytesWithBlanksTrimmed) {
  AllFiles file = fromAreas({makeArea("Games", 1), makeArea("GAMES", 1)});
  EXPECT_EQ(search(file, positionOf(file, 1), "   GAMES      ", 2).slot(2), fitted("  Area : GAMES"));
  EXPECT_EQ(search(file, positionOf(file, 1), "\tGames", 2).count, 0) << "a tab is not trimmed";
}

TEST_F(AreaTextTest, ANameBeyondColumnEightyIsNotSeen) {
  ListArea far = makeArea("FAR", 1);
  far.lines[1] = std::string(78, '.') + "FAR";
  AllFiles file = fromAreas({far});
  EXPECT_EQ(search(file, positionOf(file, 1), "FAR", 2).count, 0);
}

// Only a line's first 80 characters are kept, but a heading line is still
// read whole: its length counts for the text limit, the line after it is
// found where it is, and the name test sees the same 80 characters as for
// a short line.
TEST_F(AreaTextTest, LongHeadingLinesAreReadPastTheirFirstEightyCharacters) {
  struct Case {
    const char* what;
    std::string nameLine;
    int count;
  };
  const std::string tail(20000, '.');
  const Case cases[] = {
      {"the name in the first 80 of 20000", "  Area : LONG " + tail, 4},
      {"the name near the end of 20000", tail + " Area : LONG", 0},
      {"the name just inside column 80", std::string(76, '.') + "LONG" + tail, 4},
      {"the name across column 80", std::string(77, '.') + "LONG" + tail, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ListArea area = makeArea("LONG", 1);
    area.lines[1] = c.nameLine;
    // From the index's last blank: the converter's position for a heading
    // this long lies past its form-feed line.
    Search s = search(fromAreas({area}), kFromIndexEnd, "LONG", 2);
    EXPECT_EQ(s.count, c.count);
    if (c.count > 0) {
      EXPECT_EQ(s.slot(2), c.nameLine.substr(0, 80));
      EXPECT_EQ(s.slot(4), fitted("LONG file 0001  ZIP  12345  a file of this area"));
    }
  }
}

TEST_F(AreaTextTest, AHeadingLineBeyondTheTextLimitIsFailureFive) {
  ListArea area = makeArea("LONG", 1);
  area.lines[1] = "  Area : LONG " + std::string(40000, '.');
  search(fromAreas({area}), kFromIndexEnd, "LONG", 2);
  EXPECT_EQ(lastFailure, rt::kArgumentOutOfRange);
}

TEST_F(AreaTextTest, NameLinesThatNeverMatchTakeTheFirstHeading) {
  AllFiles file = fromAreas({makeArea("FIRST", 2), makeArea("SECOND", 2)});
  // What the index loader keeps for 0, -1, 2.5 (no line: 0), 1501 and the largest number.
  for (int32_t nameLine : {0, -1, 1501, 2147483647}) {
    SCOPED_TRACE(nameLine);
    Search s = search(file, positionOf(file, 1), "SECOND", nameLine);
    ASSERT_EQ(s.count, 5);
    EXPECT_EQ(s.slot(2), fitted("  Area : FIRST"));
  }
}

TEST_F(AreaTextTest, ABlankNameMatchesEveryHeading) {
  AllFiles file = fromAreas({makeArea("FIRST", 2), makeArea("SECOND", 2)});
  EXPECT_EQ(search(file, positionOf(file, 1), "    ", 2).slot(2), fitted("  Area : FIRST"));
}

TEST_F(AreaTextTest, AHeadingEndingJustBeforeNameLinePassesTheNextAreaOver) {
  AllFiles file = fromAreas({makeArea("OTHER", 1)}, 3);
  const std::string rest = kFormFeedLine + "one\r\ntwo\r\nthree SHORT\r\n" + kFormFeedLine +
                           "a\r\nb\r\nc SHORT\r\n";
  // Two lines, then the next form-feed line stands at line 3: the name test
  // fails on it and the skip goes on past the area it begins.
  file.listCopy = kFormFeedLine + kFormFeedLine + "only line\r\nsecond\r\n" + rest;
  Search s = search(file, 56500, "SHORT", 3);
  ASSERT_EQ(s.count, 3);
  EXPECT_EQ(s.slot(1), fitted("a"));
  // One line only: the area ends before the test is reached, and is taken.
  file.listCopy = kFormFeedLine + kFormFeedLine + "only line\r\n" + rest;
  s = search(file, 56500, "SHORT", 3);
  ASSERT_EQ(s.count, 1);
  EXPECT_EQ(s.slot(1), fitted("only line"));
}

TEST_F(AreaTextTest, AFormFeedLineInsideAnAreaEndsIt) {
  ListArea area = makeArea("SPLIT", 2);
  area.lines.insert(area.lines.begin() + 4, "\fpage break");
  AllFiles file = fromAreas({area});
  Search s = search(file, positionOf(file, 1), "SPLIT", 2);
  EXPECT_EQ(s.count, 4);
  EXPECT_EQ(s.slot(5), kBlankSlot);
}

TEST_F(AreaTextTest, AStartPastTheLastFormFeedLineFindsNothing) {
  AllFiles file = fromAreas({makeArea("ONLY", 5)});
  const std::string bytes = file.bytes();
  // Start on the first byte of the last line (byte numbers count from 1).
  const int32_t lastLine = static_cast<int32_t>(bytes.rfind("ONLY file 0005")) + 1;
  Search s = search(file, lastLine + 1500, "ONLY", 2);
  EXPECT_EQ(s.count, 0);
  EXPECT_EQ(s.slot(1), fitted("ONLY file 0005  ZIP  12345  a file of this area"))
      << "slot 1 keeps the last line skipped";
  EXPECT_EQ(search(file, 2000000000, "ONLY", 2).count, 0) << "far beyond the end of the file";
}

TEST_F(AreaTextTest, PositionsTooSmallToSearchFrom) {
  AllFiles file = fromAreas({makeArea("ONLY", 5)});
  search(file, 1500, "ONLY", 2);
  EXPECT_EQ(lastFailure, 63);
  search(file, -2147483647 - 1, "ONLY", 2);
  EXPECT_EQ(lastFailure, 6) << "the start does not fit 32 bits";
}

}  // namespace
}  // namespace viewer_test
