// A caller's run of the viewer as the DOS screen comparison describes it,
// once for DOSBox and once for the Linux viewer in-process: the files of a
// folder, the program started there, and the keys pressed.
//
// In DOSBox every session gets a folder Snn under drive C: and one batch file
// runs them all in a single DOSBox start: keys, program, its errorlevel, then
// SNAP.COM for the screen it leaves.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace dostest {

// A key as a terminal sends it and as the BIOS keyboard holds it (scan code
// in the high byte, character code in the low byte).
struct Key {
  const char* terminal;
  uint16_t bios;
};

namespace key {
inline constexpr Key kEnter{"\r", 0x1C0D};
inline constexpr Key kEsc{"\x1b", 0x011B};
inline constexpr Key kUp{"\x1b[A", 0x4800};
inline constexpr Key kDown{"\x1b[B", 0x5000};
inline constexpr Key kHome{"\x1b[H", 0x4700};
inline constexpr Key kEnd{"\x1b[F", 0x4F00};
inline constexpr Key kPageUp{"\x1b[5~", 0x4900};
inline constexpr Key kPageDown{"\x1b[6~", 0x5100};
inline constexpr Key kF1{"\x1bOP", 0x3B00};
inline constexpr Key kX{"x", 0x2D78};
}  // namespace key

std::string terminalBytes(const std::vector<Key>& keys);

struct Session {
  std::string name;
  // Files of the session's folder: a path inside it ('/' between folders)
  // and the bytes.
  std::vector<std::pair<std::string, std::string>> files;
  std::string program;  // the file started, a path inside the folder
  std::vector<Key> keys;
  // The keys are typed ahead into the BIOS buffer (STUFKEYS.COM, at most 15)
  // before a program without the test hook starts: only the screen it
  // leaves and its status can be compared. Such a session must end by its
  // keys, or it holds up the batch until DOSBox is stopped.
  bool typedAhead = false;
};

inline constexpr int kScreenBytes = 4000;
inline constexpr uint8_t kAfterTheProgram = 0xFF;

// One record of SCREENS.DAT.
struct DosScreen {
  uint8_t kind = 0;  // viewer::KeyWait, or kAfterTheProgram
  int cursorColumn = 0;  // from 0
  int cursorRow = 0;     // from 0
  int cursorStartLine = 0;
  int cursorEndLine = 0;
  std::array<uint8_t, kScreenBytes> cells{};  // character, attribute, ...
  // The hooked viewer's counts since it started (VIDEO.DAT): bytes written
  // to video memory and cursor calls to the video BIOS; -1 where none came.
  int64_t videoBytes = -1;
  int64_t cursorCalls = -1;

  // BIOS cursor shapes with bit 5 of the start line set show no cursor.
  bool cursorShown() const { return (cursorStartLine & 0x20) == 0; }
};

struct DosOutcome {
  std::string problem;  // empty when the session ran to its end
  std::vector<DosScreen> waits;
  bool hasFinal = false;
  DosScreen final;
  int status = -1;  // the errorlevel: 0 .. 3, 4 for 4 or more on DOS; 5 from a Windows hook
};

// The folder of session `index` (from 0) inside the sessions' folder: S01, S02, ...
std::string sessionFolder(size_t index);

// Writes each session's folder with its files and, unless its keys are
// typed ahead, KEYS.DAT: the keys as BIOS words, for a hooked viewer.
void writeSessionFolders(const std::string& folder, const std::vector<Session>& sessions);

// Writes the session folders, the tools and the batch file into `folder`.
void prepareSessions(const std::string& folder, const std::vector<Session>& sessions, const std::string& toolsFolder,
                     const std::string& batchName);

// What each session left in its folder.
std::vector<DosOutcome> readOutcomes(const std::string& folder, size_t count);

}  // namespace dostest
