// The round trip between the two programs: the index the converter wrote
// into ALLFILES.EXE, as the layout lays it out, against what the viewer's own
// loading reads back from the same file (in the current folder, on whichever
// files side the build links).
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace roundtrip {

struct IndexLines {
  std::string leadLine;
  std::vector<std::pair<std::string, std::string>> areas;  // position line, name line
};

// The index region's lines ending CR LF, up to the end marker in a position
// line's place; false when the region holds no complete index.
bool writtenIndex(const std::string& allfiles, IndexLines* index);

// What viewer::loadAreaIndex reads from ALLFILES.EXE: nameLine, then the
// areas' positions and names; `failure` is the code it raised, or 0.
struct ReadBack {
  int failure = 0;
  double nameLine = 0;
  std::vector<std::pair<int32_t, std::string>> areas;
};
ReadBack readBackIndex();

// Empty when the viewer reads back what the converter wrote (the first 450
// areas, all the viewer keeps); otherwise what differs, in words.
std::string roundTripFault(const std::string& allfiles);

}  // namespace roundtrip
