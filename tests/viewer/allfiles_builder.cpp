#include "allfiles_builder.h"

#include <cstdio>
#include <fstream>
#include <stdexcept>

namespace viewer_test {

namespace {

constexpr size_t kIndexOffset = 40000;
constexpr size_t kListOffset = 55000;

int64_t convertedPosition(int64_t bytesRead) {
  int64_t units = (bytesRead + 127) / 128;
  if (units < 1) units = 1;
  return 45000 + 128 * units;
}

}  // namespace

ListArea makeArea(const std::string& name, int files) {
  ListArea area;
  area.name = name;
  area.lines.push_back("==============================================");
  area.lines.push_back("  Area : " + name);
  area.lines.push_back("==============================================");
  for (int i = 1; i <= files; ++i) {
    char line[128];
    std::snprintf(line, sizeof line, "%s file %04d  ZIP  12345  a file of this area", name.c_str(), i);
    area.lines.push_back(line);
  }
  return area;
}

std::string AllFiles::indexText() const {
  std::string text = firstLine + kCrLf;
  for (const IndexEntry& entry : entries) text += entry.position + kCrLf + entry.name + kCrLf;
  if (endMarker) text += kEndMarker + kCrLf;
  return text + afterIndex;
}

std::string AllFiles::bytes() const {
  std::string file = "\x7f" "ELF stand-in viewer";
  file.resize(kIndexOffset, ' ');
  file += indexText();
  if (file.size() < kListOffset) file.resize(kListOffset, ' ');
  return file + listCopy;
}

AllFiles fromAreas(const std::vector<ListArea>& areas, int nameLine,
                   const std::vector<std::string>& banner) {
  AllFiles file;
  file.firstLine = std::to_string(nameLine);
  file.listCopy = kFormFeedLine;
  int64_t listBytes = 0;
  for (const std::string& line : banner) listBytes += static_cast<int64_t>(line.size() + 2);
  for (const ListArea& area : areas) {
    file.listCopy += kFormFeedLine;
    int64_t nameLineEnd = -1;
    int number = 0;
    for (const std::string& line : area.lines) {
      file.listCopy += line + kCrLf;
      listBytes += static_cast<int64_t>(line.size() + 2);
      if (++number == nameLine) nameLineEnd = listBytes;
    }
    if (nameLineEnd < 0) throw std::logic_error("heading shorter than nameLine");
    file.entries.push_back({std::to_string(convertedPosition(nameLineEnd)), area.name});
  }
  return file;
}

std::string areaLabel(int number) {
  char label[16];
  std::snprintf(label, sizeof label, "Area %03d", number);
  return label;
}

AllFiles numberedAreas(int count, int files) {
  std::vector<ListArea> areas;
  for (int i = 1; i <= count; ++i) areas.push_back(makeArea(areaLabel(i), files));
  return fromAreas(areas);
}

void writeFile(const std::string& name, const std::string& bytes) {
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + name);
}

}  // namespace viewer_test
