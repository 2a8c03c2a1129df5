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
