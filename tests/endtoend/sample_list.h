// The bundled sample (examples/BOARD.LST with examples/LSTWRAP.CTL) as the
// end-to-end tests expect to see it: the area headings found by the control
// file's lead line, and every area's lines.
#pragma once
#include <string>
#include <vector>

namespace endtoend {

struct SampleArea {
  std::vector<std::string> lines;  // code page 437 bytes, without line ends
};

struct SampleList {
  std::string listBytes;
  std::string controlBytes;
  std::vector<SampleArea> areas;  // in list order
};

// Reads the bundled sample from the source tree.
SampleList bundledSample();

// The sample with one more area of `fileLines` file lines added at its end,
// headed like the others (a list with an area longer than one page).
SampleList withLongArea(const SampleList& sample, const std::string& name, int fileLines);

// The sample with one more area at its end, headed like the others, with
// these lines (code page 437 bytes, no line ends) after its heading.
SampleList withArea(const SampleList& sample, const std::string& name, const std::vector<std::string>& lines);

// Splits bytes into CR LF lines (a last line without its end counts too).
std::vector<std::string> splitLines(const std::string& bytes);

std::string readFileBytes(const std::string& path);

}  // namespace endtoend
