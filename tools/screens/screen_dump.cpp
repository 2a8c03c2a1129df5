// Runs the converter and the English viewer in-process on the bundled sample,
// with scripted keys and a silent display, and writes the screens worth
// showing as they stand in the console: 25 rows of 80 cells, each a code
// page 437 byte and a PC text attribute (the layout of VGA text memory),
// 4000 bytes a screen. render_png.py turns them into pictures.
//
//   screen_dump EXAMPLES_DIR OUT_DIR
//
// writes OUT_DIR/title.cells, menu.cells, area.cells, help.cells,
// progress.cells and completed.cells.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "converter/command_tail.h"
#include "converter/converter_main.h"
#include "converter/progress_bar.h"
#include "converter/state.h"
#include "platform/display.h"
#include "platform/keyboard.h"
#include "platform/program_file.h"
#include "platform/test_seams.h"
#include "runtime/console.h"
#include "runtime/program.h"
#include "viewer/keys.h"
#include "viewer/viewer.h"

namespace {

namespace fs = std::filesystem;

struct Shot {
  int row;  // the bar's row, for the converter's shots
  platform::ScreenImage image;
};

std::vector<Shot> barShots;
std::vector<std::pair<viewer::KeyWait, platform::ScreenImage>> waitShots;
std::string keyBytes;  // the key script must outlive the run

platform::ScreenImage lastKeyWait;

void noteBar(int64_t, int row) { barShots.push_back(Shot{row, rt::screen()}); }
void noteKeyWait() { lastKeyWait = rt::screen(); }
void noteWait(viewer::KeyWait wait) { waitShots.emplace_back(wait, rt::screen()); }

void openIo(const std::string& keys) {
  keyBytes = keys;
  platform::display::openAs(platform::display::Side::Silent, nullptr);
  platform::keyboard::openScript(reinterpret_cast<const uint8_t*>(keyBytes.data()),
                                 static_cast<int64_t>(keyBytes.size()));
  rt::keepIoForNextRun();
}

void writeCells(const fs::path& file, const platform::ScreenImage& image) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  for (const auto& row : image.cells) {
    for (const platform::Cell& cell : row) {
      out.put(static_cast<char>(cell.glyph));
      out.put(static_cast<char>(cell.attribute));
    }
  }
  if (!out) {
    std::fprintf(stderr, "screen_dump: cannot write %s\n", file.c_str());
    std::exit(1);
  }
}

// The converter on BOARD.LST /E: a screen during step 4 and the one at its
// closing key wait (it clears the screen once the key is in).
bool dumpConverter(const fs::path& out) {
  converter::watchProgressBars(noteBar);
  rt::watchKeyWaits(noteKeyWait);
  static const char tail[] = "BOARD.LST /E";
  converter::setCommandTail(rt::Text{reinterpret_cast<const uint8_t*>(tail),
                                     static_cast<int32_t>(sizeof tail - 1)});
  openIo("");  // the closing key wait returns at once
  int status = rt::runProgram(converter::converterMain, converter::resetConverterState);
  converter::watchProgressBars(nullptr);
  rt::watchKeyWaits(nullptr);
  if (status != 0 || barShots.empty()) {
    std::fprintf(stderr, "screen_dump: the converter ended with status %d\n", status);
    return false;
  }
  // Each shot is taken as a bar is about to be drawn, so the second shot
  // shows step 2's first bar: a viewer file of 35000 bytes is copied in
  // chunks of 20000, the bar stands at 57 per cent.
  if (barShots.size() < 2 || barShots[1].row != barShots[0].row) {
    std::fprintf(stderr, "screen_dump: step 2 drew fewer bars than expected\n");
    return false;
  }
  writeCells(out / "progress.cells", barShots[1].image);
  writeCells(out / "completed.cells", lastKeyWait);  // "Press a key to return to DOS !"
  return true;
}

const platform::ScreenImage* firstWait(viewer::KeyWait kind, int skip = 0) {
  for (const auto& [wait, image] : waitShots) {
    if (wait == kind && skip-- == 0) return &image;
  }
  return nullptr;
}

// The viewer's reset clears the observer, so it is set inside the run.
void viewerWatched() {
  viewer::observeKeyWaits(noteWait);
  viewer::viewerMain();
}

// The viewer on the ALLFILES.EXE just written: title, the menu on the third
// area, that area's page, and the help over it.
bool dumpViewer(const fs::path& out) {
  const std::string down = "\x1b[B", enter = "\r", f1 = "\x1bOP", esc = "\x1b";
  openIo(enter + down + down + enter + f1 + esc + esc + esc);
  // This tool is no viewer file: the viewer reads the ALLFILES.EXE just written.
  platform::osfiles::setProgramFile(nullptr);
  rt::runProgram(viewerWatched, viewer::resetViewerState);
  struct Wanted {
    const char* name;
    viewer::KeyWait kind;
    int skip;
  } wanted[] = {{"title", viewer::KeyWait::StartPrompt, 0},
                {"menu", viewer::KeyWait::Menu, 2},
                {"area", viewer::KeyWait::PageView, 0},
                {"help", viewer::KeyWait::Help, 0}};
  for (const Wanted& w : wanted) {
    const platform::ScreenImage* image = firstWait(w.kind, w.skip);
    if (image == nullptr) {
      std::fprintf(stderr, "screen_dump: the viewer never showed the %s screen\n", w.name);
      return false;
    }
    writeCells(out / (std::string(w.name) + ".cells"), *image);
  }
  return true;
}

void copyInto(const fs::path& from, const fs::path& folder) {
  fs::copy_file(from, folder / from.filename(), fs::copy_options::overwrite_existing);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: screen_dump EXAMPLES_DIR OUT_DIR\n");
    return 2;
  }
  const fs::path examples = fs::absolute(argv[1]);
  const fs::path out = fs::absolute(argv[2]);
  fs::create_directories(out);

  std::string pattern = (fs::temp_directory_path() / "screen-dump-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) return 1;
  const fs::path work = pattern;
  copyInto(examples / "BOARD.LST", work);
  copyInto(examples / "LSTWRAP.CTL", work);
  // The viewer runs in this process, so the viewer file the converter puts
  // in front is a stand-in of about the real one's size: only its size
  // matters, to the layout and to step 2's bar.
  std::ofstream(work / "LSTWRAP.OVL", std::ios::binary) << std::string(35000, '\0');
  fs::current_path(work);

  bool ok = dumpConverter(out) && dumpViewer(out);
  fs::current_path(out);
  std::error_code ignored;
  fs::remove_all(work, ignored);
  return ok ? 0 : 1;
}
