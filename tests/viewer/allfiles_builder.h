// A small test-side writer of ALLFILES.EXE: a stand-in viewer padded with
// blanks to 40000 bytes, an area index padded to 15000 bytes, and a list
// copy with a form-feed line before every heading. Positions are computed
// as the converter computes them, or given by hand for damaged files.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace viewer_test {

inline const std::string kEndMarker = "<NO MORE AREA'S>";
inline const std::string kCrLf = "\r\n";
inline const std::string kFormFeedLine = "\f\r\n";

// One area of a list: its heading and file lines, in order (no line ends).
struct ListArea {
  std::string name;                // what the index records
  std::vector<std::string> lines;  // heading first
};

// A heading of three lines with the name on line 2, then `files` file lines
// ("<name> file 0001 ..."), so every line says where it comes from.
ListArea makeArea(const std::string& name, int files);

struct IndexEntry {
  std::string position;  // the position line as written
  std::string name;      // the name line as written
};

struct AllFiles {
  std::string firstLine = "2";  // the lead-line number
  std::vector<IndexEntry> entries;
  bool endMarker = true;
  std::string listCopy;
  std::string afterIndex;  // anything to put right after the marker line

  std::string indexText() const;
  // The whole file; the index region is padded to 15000 bytes when it is
  // shorter, left as it is otherwise.
  std::string bytes() const;
};

// The list copy of these areas, and index entries at the converter's
// positions: 45000 + 128 x (bytes of the list read up to and including the
// heading line `nameLine`, in 128-byte units rounded up). `banner` lines
// stand before the first heading in the list: they count in the positions
// but are not copied.
AllFiles fromAreas(const std::vector<ListArea>& areas, int nameLine = 2,
                   const std::vector<std::string>& banner = {});

// `count` areas named "Area 001" ... with `files` lines each.
AllFiles numberedAreas(int count, int files = 3);
std::string areaLabel(int number);  // "Area 007"

void writeFile(const std::string& name, const std::string& bytes);

}  // namespace viewer_test
