#include "hostile_files.h"

#include <string>
#include <vector>

namespace viewer_test {

AllFiles hostileAreas() {
  std::vector<ListArea> areas;
  ListArea controls = makeArea("CONTROL \x07\x08\x09\x0b\x0c\x1b[31m\x1b]0;title\x07", 4);
  controls.lines.push_back(std::string("\x1b[2J\x1b[H\x1b[?1049h\x9b" "6n\x90\x07\x0d\x1a", 19));
  controls.lines.push_back(std::string(300, '\x1c') + std::string(300, '\x1f'));
  areas.push_back(controls);
  ListArea bytes{"EVERY BYTE", {"  x", "  EVERY BYTE"}};
  std::string all;
  for (int b = 1; b < 256; ++b) {
    if (b != 13 && b != 26) all += static_cast<char>(b);
  }
  for (int i = 0; i < 40; ++i) bytes.lines.push_back(all.substr(static_cast<size_t>(i % 200)));
  areas.push_back(bytes);
  areas.push_back(makeArea("TAIL", 30));
  return fromAreas(areas);
}

}  // namespace viewer_test

namespace viewer_test {

AllFiles withLongIndexLine(IndexLine line, size_t length) {
  AllFiles file = numberedAreas(line == IndexLine::DroppedName ? 451 : 3);
  switch (line) {
    case IndexLine::First:
      // Read from the blank that closes the first region.
      file.firstLine = std::string(length - 1 - file.firstLine.size(), ' ') + file.firstLine;
      break;
    case IndexLine::Position: {
      std::string& position = file.entries[1].position;
      position = std::string(length - position.size(), ' ') + position;
      break;
    }
    case IndexLine::Name:
      file.entries[1].name.resize(length, ' ');
      break;
    case IndexLine::DroppedName:
      file.entries[450].name.resize(length, ' ');
      break;
  }
  return file;
}

std::string indexLineName(IndexLine line) {
  switch (line) {
    case IndexLine::First:
      return "FirstLine";
    case IndexLine::Position:
      return "PositionLine";
    case IndexLine::Name:
      return "NameLine";
    case IndexLine::DroppedName:
      return "DroppedNameLine";
  }
  return "";
}

AllFiles withNamesTotalling(size_t nameBytes) {
  constexpr size_t kWidest = 70;
  std::vector<ListArea> areas;
  for (size_t left = nameBytes; left > 0;) {
    const size_t width = left < kWidest ? left : kWidest;
    std::string name = areaLabel(static_cast<int>(areas.size() + 1));
    name.resize(width, '.');
    areas.push_back(makeArea(name, 1));
    left -= width;
  }
  return fromAreas(areas);
}

}  // namespace viewer_test
