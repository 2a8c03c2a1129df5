/*
 * Builds the sessions as plain values: files made in memory, the program to start and the keys to
 * press. Small functions each make one session or a family of them, mostly through plain, which
 * puts the viewer in front of generated data with withViewer. allSessions joins them in a fixed
 * order, windowsSessions derives its list from that one, and the two name functions run the same
 * builders and keep the names. Nothing here touches the disk, and the same viewers give the same
 * list on each call.
 */
#include "dos_sessions.h"

#include <random>
#include <utility>

#include "tests/viewer/allfiles_builder.h"
#include "tests/viewer/hostile_files.h"

namespace dostest {

namespace {

using viewer_test::AllFiles;
using viewer_test::ListArea;

// Bytes before this offset belong to the viewer, bytes from it on to the data. The cuts and the
// random damage below count from the same 40000.
constexpr size_t kFirstRegion = 40000;

// `file` as ALLFILES.EXE with `viewer` in its first region instead of the
// builder's stand-in; a file cut inside the first region stays cut there.
std::string withViewer(const std::string& viewer, const std::string& file) {
  std::string whole = viewer;
  // Pads a shorter viewer with blanks, or cuts a longer one, so that the data starts at exactly
  // 40000.
  whole.resize(kFirstRegion, ' ');
  if (file.size() > kFirstRegion) whole += file.substr(kFirstRegion);
  // Matters for a file shorter than the first region: one of 39990 bytes gets 39990 bytes of
  // padded viewer and no data. A longer file already has its length here.
  whole.resize(file.size());
  return whole;
}

// The left list is taken by value, so the shared constants such as kEveryScreen stay as they are.
std::vector<Key> operator+(std::vector<Key> a, const std::vector<Key>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

using namespace key;

// Keys that end the program from any screen it may have reached.
const std::vector<Key> kLeaveFromAnywhere = {kEsc, kEsc, kEsc, kX, kX};

// The hostile-file tests' walk over every screen.
const std::vector<Key> kEveryScreen = {kEnter, kF1,  kX,    kEnd,  kEnter,    kPageDown, kEnd,
                                       kF1,    kDown, kEsc, kHome, kEnter,    kDown,     kUp,
                                       kEsc,   kPageDown, kEnter, kEnd, kEsc};

Session plain(const std::string& name, const DosViewers& v, const std::string& file, std::vector<Key> keys) {
  return Session{name, {{"ALLFILES.EXE", withViewer(v.hooked, file)}}, "ALLFILES.EXE", std::move(keys), false};
}

// 450 areas, the second one several pages long.
AllFiles fourHundredFiftyAreas() {
  std::vector<ListArea> areas;
  for (int i = 1; i <= 450; ++i) areas.push_back(viewer_test::makeArea(viewer_test::areaLabel(i), i == 2 ? 130 : 2));
  return viewer_test::fromAreas(areas);
}

// The video memory test finds this session by its name and its keys by position, from 0: 2 is the
// Enter into the menu, 3 the first Down, 6 the first PgDn, 8 End, 9 Up, and 16, 18 and 19 are
// PgDn, PgUp and Home in an area. A key added or removed before one of these shifts the rest, and
// the table in that test must follow.
Session tour(const DosViewers& v) {
  return plain("TitleMenuPagesHelpFarewell", v, fourHundredFiftyAreas().bytes(),
               {kX, kEsc, kEnter,                                           // the start prompt
                kDown, kDown, kDown, kPageDown, kPageDown, kEnd, kUp, kPageUp, kHome,  // the menu's window
                kF1, kX,                                                    // the menu's help
                kDown, kEnter, kPageDown, kEnd, kPageUp, kHome, kDown, kUp,  // an area's pages
                kF1, kX, kEsc,                                              // the view's help
                kEsc, kX});                                                 // the farewell screen
}

Session notFound(const DosViewers& v) {
  return Session{"BareViewerWithoutAllfilesExe", {{"VIEW.EXE", v.hooked}}, "VIEW.EXE", {kX}, false};
}

Session damaged(const DosViewers& v) {
  // Keeps 30 bytes of data behind the first region.
  const std::string whole = viewer_test::numberedAreas(5).bytes();
  return plain("CutInsideTheIndex", v, whole.substr(0, 40000 + 30), {kX});
}

Session noAreas(const DosViewers& v) {
  AllFiles empty;
  empty.listCopy = viewer_test::kFormFeedLine;
  return plain("IndexWithoutAreas", v, empty.bytes(), {kX});
}

Session failureNumber(const DosViewers& v) {
  AllFiles file = viewer_test::numberedAreas(2);
  file.entries[0].position = "1500";  // the search would start before byte 1
  return plain("FailureNumber63", v, file.bytes(), {kEnter, kEnter, kX});
}

// Called with 32767 and 32768, the largest signed 16-bit number and one more. The length goes into
// the name, which keeps the two sessions apart.
Session longLine(const DosViewers& v, int length) {
  ListArea area = viewer_test::makeArea("LONG LINE", 2);
  area.lines.push_back(std::string(static_cast<size_t>(length), 'L'));
  return plain("LineOf" + std::to_string(length), v, viewer_test::fromAreas({area}).bytes(),
               {kEnter, kEnter, kEsc, kEsc, kX});
}

Session longName(const DosViewers& v) {
  AllFiles file = viewer_test::numberedAreas(3);
  file.entries[1].name = std::string(74, 'N');
  return plain("NameTooWideForTheMenu", v, file.bytes(), {kEnter, kEsc, kX});
}

// A renamed or moved download reads itself, not the ALLFILES.EXE beside it.
Session renamed(const DosViewers& v) {
  // The two files hold 3 and 7 areas, so opening the wrong one shows in the menu.
  return Session{"RenamedBesideAnotherAllfilesExe",
                 {{"BOARD2.EXE", withViewer(v.hooked, viewer_test::numberedAreas(3).bytes())},
                  {"ALLFILES.EXE", withViewer(v.hooked, viewer_test::numberedAreas(7).bytes())}},
                 "BOARD2.EXE",
                 {kEnter, kEnd, kEsc, kX},
                 false};
}

Session inAnotherFolder(const DosViewers& v) {
  return Session{"StartedByPathFromAnotherFolder",
                 {{"DOWNLOAD/BOARD(2).EXE", withViewer(v.hooked, viewer_test::numberedAreas(4).bytes())}},
                 "DOWNLOAD/BOARD(2).EXE",
                 {kEnter, kEnd, kEsc, kX},
                 false};
}

Session bareViewerHere(const DosViewers& v) {
  // VIEW.EXE is the viewer alone, without padding or data behind it; the areas can come only from
  // the file beside it.
  return Session{"BareViewerOpensAllfilesExeHere",
                 {{"VIEW.EXE", v.hooked}, {"ALLFILES.EXE", withViewer(v.hooked, viewer_test::numberedAreas(6).bytes())}},
                 "VIEW.EXE",
                 {kEnter, kEnd, kEsc, kX},
                 false};
}

Session hostile(const DosViewers& v) {
  return plain("ControlBytesAndEscapes", v, viewer_test::hostileAreas().bytes(), kEveryScreen + kLeaveFromAnywhere);
}

Session position(const DosViewers& v, const std::string& value, const std::string& name) {
  AllFiles file = viewer_test::numberedAreas(5, 40);
  // All entries get the same value, so whichever area the keys open has it.
  for (viewer_test::IndexEntry& entry : file.entries) entry.position = value;
  return plain("Positions" + name, v, file.bytes(), kEveryScreen + kLeaveFromAnywhere);
}

// `keep` counts from the start of the whole file, viewer included: 39990 ends inside the viewer,
// 40003 leaves three bytes of data.
Session cut(const DosViewers& v, size_t keep) {
  const std::string whole = viewer_test::hostileAreas().bytes();
  return plain("CutAt" + std::to_string(keep), v, whole.substr(0, keep), kEveryScreen + kLeaveFromAnywhere);
}

// The index's limits, which end alike whatever memory the machine has: the
// longest line the viewer takes and one byte more, names that just fit the
// index's region and one byte more.
std::vector<Session> indexLimits(const DosViewers& v) {
  using viewer_test::IndexLine;
  // Four kinds of line at two lengths and two totals of names make ten sessions.
  std::vector<Session> sessions;
  for (IndexLine line : {IndexLine::First, IndexLine::Position, IndexLine::Name, IndexLine::DroppedName}) {
    for (size_t length : {viewer_test::kLongestIndexLine, viewer_test::kLongestIndexLine + 1}) {
      sessions.push_back(plain(viewer_test::indexLineName(line) + "Of" + std::to_string(length), v,
                               viewer_test::withLongIndexLine(line, length).bytes(),
                               kEveryScreen + kLeaveFromAnywhere));
    }
  }
  for (size_t bytes : {viewer_test::kMostNameBytes, viewer_test::kMostNameBytes + 1}) {
    sessions.push_back(plain("NamesOf" + std::to_string(bytes) + "Bytes", v,
                             viewer_test::withNamesTotalling(bytes).bytes(), kEveryScreen + kLeaveFromAnywhere));
  }
  return sessions;
}

// The hostile-file tests' random damage, its first rounds.
std::vector<Session> randomDamage(const DosViewers& v) {
  const std::string whole = viewer_test::numberedAreas(40, 30).bytes();
  // The fixed seed makes damage and keys the same on each call. The C++ standard fixes the numbers
  // mt19937 yields but not those of its distributions, so plain remainders keep the rounds alike
  // across libraries.
  std::mt19937 random(1995);
  const Key choices[] = {kEnter, kEsc, kDown, kUp, kPageDown, kPageUp, kEnd, kHome, kF1, kX};
  std::vector<Session> sessions;
  for (int round = 0; round < 3; ++round) {
    std::string bytes = whole;
    for (int flips = 0; flips < 40; ++flips) {
      size_t at = 40000 + random() % (bytes.size() - 40000);
      // Every other flip goes into the first 2000 bytes of data instead of anywhere in it. The
      // draw above is made all the same, so leaving it out for these flips would change every
      // later number. The file must be at least 42000 bytes long for this range.
      if (flips % 2 == 0) at = 40000 + random() % 2000;
      bytes[at] = static_cast<char>(random() % 256);
    }
    std::vector<Key> keys = {kEnter};
    for (int k = 0; k < 40; ++k) keys.push_back(choices[random() % 10]);
    sessions.push_back(plain("RandomDamage" + std::to_string(round), v, bytes, keys + kLeaveFromAnywhere));
  }
  return sessions;
}

// The shipped viewer, no hook: keys typed ahead into the BIOS buffer.
Session typedAhead(const DosViewers& v) {
  // Eleven keys, within the 15 that prepareSessions accepts. The last ones must end the program,
  // as nothing else will.
  return Session{"ShippedViewerWithKeysTypedAhead",
                 {{"ALLFILES.EXE", withViewer(v.shipped, viewer_test::numberedAreas(20, 40).bytes())}},
                 "ALLFILES.EXE",
                 {kEnter, kDown, kDown, kEnter, kPageDown, kEnd, kF1, kX, kEsc, kEsc, kX},
                 true};
}

}  // namespace

// The position in this list gives the folder number, S01 for the first. The names become
// GoogleTest parameter names, so each must be unique and hold only letters, digits and
// underscores.
std::vector<Session> allSessions(const DosViewers& v) {
  std::vector<Session> sessions = {tour(v),          notFound(v),        damaged(v),       noAreas(v),
                                   failureNumber(v), longLine(v, 32767), longLine(v, 32768), longName(v),
                                   renamed(v),       inAnotherFolder(v), bareViewerHere(v), hostile(v)};
  // A value such as -1 cannot stand in a test name, so each comes with a word for it.
  for (const auto& [value, name] : std::vector<std::pair<std::string, std::string>>{
           {"0", "Zero"}, {"-1", "MinusOne"}, {"2147483647", "Largest"}, {"NaN", "NaN"}, {"55002", "InTheList"}}) {
    sessions.push_back(position(v, value, name));
  }
  for (size_t keep : {39990u, 40003u, 40400u, 47000u}) sessions.push_back(cut(v, keep));
  for (Session& s : indexLimits(v)) sessions.push_back(std::move(s));
  for (Session& s : randomDamage(v)) sessions.push_back(std::move(s));
  // Last: a program without the hook that did not end would hold up the rest.
  sessions.push_back(typedAhead(v));
  return sessions;
}

// Builds every session in full and keeps the name. This works while no name, and no choice of
// sessions, depends on the viewers' bytes.
std::vector<std::string> sessionNames() {
  std::vector<std::string> names;
  for (const Session& s : allSessions(DosViewers{"stand-in", "stand-in"})) names.push_back(s.name);
  return names;
}

std::vector<Session> windowsSessions(const DosViewers& v) {
  std::vector<Session> sessions;
  for (Session& s : allSessions(v)) {
    // The session left out is the last one, so the others keep their index and the one added below
    // takes its place.
    if (!s.typedAhead) sessions.push_back(std::move(s));
  }
  sessions.push_back(Session{"BlanksInTheFolderAndTheName",
                             {{"MY DOWNLOADS/BOARD 2.EXE", withViewer(v.hooked, viewer_test::numberedAreas(4).bytes())},
                              {"ALLFILES.EXE", withViewer(v.hooked, viewer_test::numberedAreas(7).bytes())}},
                             "MY DOWNLOADS/BOARD 2.EXE",
                             {kEnter, kEnd, kEsc, kX},
                             false});
  return sessions;
}

std::vector<std::string> windowsSessionNames() {
  std::vector<std::string> names;
  for (const Session& s : windowsSessions(DosViewers{"stand-in", "stand-in"})) names.push_back(s.name);
  return names;
}

}  // namespace dostest
