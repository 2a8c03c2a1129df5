#include "sample_list.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace endtoend {
namespace {

std::string trimmed(const std::string& s) {
  size_t first = s.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// The lead line: the first header line of the control file's BEGINHEAD
// block that is not blank.
std::string leadLineOf(const std::string& controlBytes) {
  bool inHeader = false;
  for (const std::string& line : splitLines(controlBytes)) {
    if (!inHeader) {
      inHeader = trimmed(line) == "BEGINHEAD";
      continue;
    }
    if (trimmed(line) == "ENDHEAD") break;
    if (!trimmed(line).empty()) return line;
  }
  throw std::runtime_error("no lead line in the sample's control file");
}

std::vector<SampleArea> areasOf(const std::string& listBytes, const std::string& leadLine) {
  std::vector<SampleArea> areas;
  for (const std::string& line : splitLines(listBytes)) {
    if (line.compare(0, leadLine.size(), leadLine) == 0) areas.emplace_back();
    if (!areas.empty()) areas.back().lines.push_back(line);
  }
  return areas;
}

}  // namespace

std::vector<std::string> splitLines(const std::string& bytes) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = bytes.find("\r\n", start);
    if (end == std::string::npos) end = bytes.size();
    lines.push_back(bytes.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

std::string readFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

SampleList bundledSample() {
  SampleList sample;
  sample.listBytes = readFileBytes(LST_SOURCE_DIR "/examples/BOARD.LST");
  sample.controlBytes = readFileBytes(LST_SOURCE_DIR "/examples/LSTWRAP.CTL");
  if (sample.listBytes.empty() || sample.controlBytes.empty())
    throw std::runtime_error("the bundled sample is missing from examples/");
  sample.areas = areasOf(sample.listBytes, leadLineOf(sample.controlBytes));
  return sample;
}

SampleList withArea(const SampleList& sample, const std::string& name, const std::vector<std::string>& lines) {
  // The first area's heading with the new name in place of its own: the
  // same frame, the name from the third column as the sample has it.
  if (sample.areas.empty() || sample.areas.front().lines.size() < 3 || sample.areas.front().lines[1].size() < 4)
    throw std::runtime_error("the sample's first heading has an unexpected form");
  std::vector<std::string> heading(sample.areas.front().lines.begin(), sample.areas.front().lines.begin() + 3);
  std::string& nameLine = heading[1];
  std::string padded = name;
  padded.resize(nameLine.size() - 3, ' ');
  nameLine.replace(2, padded.size(), padded);

  std::string extra;
  for (const std::string& line : heading) extra += line + "\r\n";
  for (const std::string& line : lines) extra += line + "\r\n";

  SampleList longer = sample;
  if (!longer.listBytes.empty() && longer.listBytes.compare(longer.listBytes.size() - 2, 2, "\r\n") != 0)
    longer.listBytes += "\r\n";
  longer.listBytes += extra;
  longer.areas = areasOf(longer.listBytes, leadLineOf(longer.controlBytes));
  return longer;
}

SampleList withLongArea(const SampleList& sample, const std::string& name, int fileLines) {
  std::vector<std::string> lines;
  for (int i = 1; i <= fileLines; ++i) {
    char line[96];
    std::snprintf(line, sizeof line, "LONG%04d.ZIP   %7d  01-%02d-95  Archive number %d of the long area", i,
                  1000 * i + 17, i % 28 + 1, i);
    lines.push_back(line);
  }
  lines.push_back("");
  lines.push_back("   " + std::to_string(fileLines) + " files in this area");
  return withArea(sample, name, lines);
}

}  // namespace endtoend
