/*
 * Turns a list of sessions into folders and a batch file for DOS, and reads back what the run left
 * there. prepareSessions copies the two tools, lets writeSessionFolders lay out files and keys,
 * then joins one batchFor block per session. After the run readOutcomes decodes STATUS.TXT,
 * SCREENS.DAT and VIDEO.DAT from the same folders. Both sides find a folder by the session's index
 * alone, so the list must keep its order and length between writing and reading.
 */
#include "dos_session.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace dostest {

namespace fs = std::filesystem;

namespace {

// Five bytes for kind, cursor column, row, end line and start line, then the cells: 4005 bytes.
constexpr size_t kRecordBytes = 5 + kScreenBytes;
constexpr size_t kVideoRecordBytes = 8;
constexpr int kMostTypedAhead = 15;

std::string dosPath(std::string path) {
  for (char& c : path) {
    if (c == '/') c = '\\';
  }
  return path;
}

void writeBytes(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

// A file that is missing or cannot be opened reads as empty; readOutcomes relies on that for a
// session that wrote nothing.
std::string readBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::string keyWords(const std::vector<Key>& keys) {
  std::string words;
  for (const Key& k : keys) {
    char word[8];
    std::snprintf(word, sizeof word, " %04X", static_cast<unsigned>(k.bios));
    words += word;
  }
  return words;
}

// Low byte first, as DOS holds a word: Enter, 0x1C0D, becomes the bytes 0D 1C.
std::string keyFile(const std::vector<Key>& keys) {
  std::string bytes;
  for (const Key& k : keys) {
    bytes += static_cast<char>(k.bios & 0xFF);
    bytes += static_cast<char>(k.bios >> 8);
  }
  return bytes;
}

// The errorlevel as a digit: IF ERRORLEVEL n holds for n and above.
std::string batchFor(const Session& session, size_t index) {
  const std::string folder = sessionFolder(index);
  // All blocks share one batch file, so the labels carry the folder's number: S01 gives L01S1 to
  // L01S4 and L01E.
  const std::string label = "L" + folder.substr(1);
  std::string text = "CD \\" + folder + "\r\n";
  if (session.typedAhead) text += "\\STUFKEYS.COM" + keyWords(session.keys) + "\r\n";
  text += dosPath(session.program) + "\r\n";
  // Tested from the top down, because ERRORLEVEL 1 would also catch a 3. An errorlevel of 0 passes
  // all four tests and falls into the first ECHO, which has no label.
  for (int level = 4; level >= 1; --level) {
    text += "IF ERRORLEVEL " + std::to_string(level) + " GOTO " + label + "S" + std::to_string(level) + "\r\n";
  }
  for (int level = 0; level <= 4; ++level) {
    if (level > 0) text += ":" + label + "S" + std::to_string(level) + "\r\n";
    text += "ECHO " + std::to_string(level) + " >STATUS.TXT\r\nGOTO " + label + "E\r\n";
  }
  // The status is stored before SNAP.COM runs, so the tool's own errorlevel cannot replace the
  // program's.
  text += ":" + label + "E\r\n\\SNAP.COM SCREENS.DAT\r\nCD \\\r\n";
  return text;
}

DosScreen screenFrom(const std::string& bytes, size_t at) {
  DosScreen s;
  s.kind = static_cast<uint8_t>(bytes[at]);
  s.cursorColumn = static_cast<uint8_t>(bytes[at + 1]);
  s.cursorRow = static_cast<uint8_t>(bytes[at + 2]);
  s.cursorEndLine = static_cast<uint8_t>(bytes[at + 3]);
  s.cursorStartLine = static_cast<uint8_t>(bytes[at + 4]);
  for (int i = 0; i < kScreenBytes; ++i) s.cells[static_cast<size_t>(i)] = static_cast<uint8_t>(bytes[at + 5 + i]);
  return s;
}

// Little-endian: the loop starts at the highest byte, so 10 27 00 00 gives 0x2710, 10000. The
// wider return type keeps a count of 2^31 or more positive and apart from the -1 for no count.
int64_t word32(const std::string& bytes, size_t at) {
  uint32_t value = 0;
  for (size_t i = 4; i-- > 0;) value = (value << 8) | static_cast<uint8_t>(bytes[at + i]);
  return value;
}

}  // namespace

std::string sessionFolder(size_t index) {
  const std::string number = std::to_string(index + 1);
  return (number.size() < 2 ? "S0" : "S") + number;
}

std::string terminalBytes(const std::vector<Key>& keys) {
  std::string bytes;
  for (const Key& k : keys) bytes += k.terminal;
  return bytes;
}

void prepareSessions(const std::string& folder, const std::vector<Session>& sessions, const std::string& toolsFolder,
                     const std::string& batchName) {
  const fs::path root(folder);
  for (const char* tool : {"STUFKEYS.COM", "SNAP.COM"}) {
    fs::copy_file(fs::path(toolsFolder) / tool, root / tool, fs::copy_options::overwrite_existing);
  }
  writeSessionFolders(folder, sessions);
  std::string batch = "@ECHO OFF\r\n";
  for (size_t i = 0; i < sessions.size(); ++i) {
    const Session& session = sessions[i];
    // Checked before the batch file is written, so a failure leaves session folders but no new
    // batch to run.
    if (session.typedAhead && session.keys.size() > kMostTypedAhead) {
      throw std::logic_error(session.name + ": the BIOS buffer holds 15 keys");
    }
    batch += batchFor(session, i);
  }
  writeBytes(root / batchName, batch);
}

void writeSessionFolders(const std::string& folder, const std::vector<Session>& sessions) {
  for (size_t i = 0; i < sessions.size(); ++i) {
    const Session& session = sessions[i];
    const fs::path here = fs::path(folder) / sessionFolder(i);
    fs::create_directories(here);
    for (const auto& [path, bytes] : session.files) writeBytes(here / path, bytes);
    if (!session.typedAhead) writeBytes(here / "KEYS.DAT", keyFile(session.keys));
  }
}

std::vector<DosOutcome> readOutcomes(const std::string& folder, size_t count) {
  std::vector<DosOutcome> outcomes(count);
  for (size_t i = 0; i < count; ++i) {
    DosOutcome& outcome = outcomes[i];
    const fs::path here = fs::path(folder) / sessionFolder(i);
    const std::string status = readBytes(here / "STATUS.TXT");
    if (status.empty() || status[0] < '0' || status[0] > '9') {
      outcome.problem = "the session did not end (no errorlevel written)";
    } else {
      outcome.status = status[0] - '0';
    }
    const std::string screens = readBytes(here / "SCREENS.DAT");
    // Whole records before a partial one are still decoded below.
    if (screens.size() % kRecordBytes != 0) outcome.problem += "; SCREENS.DAT holds a partial record";
    for (size_t at = 0; at + kRecordBytes <= screens.size(); at += kRecordBytes) {
      DosScreen s = screenFrom(screens, at);
      // Screens at key waits keep their order in the file, which is what pairs them with the
      // VIDEO.DAT records further down.
      if (s.kind == kAfterTheProgram) {
        outcome.final = s;
        outcome.hasFinal = true;
      } else {
        outcome.waits.push_back(s);
      }
    }
    const std::string video = readBytes(here / "VIDEO.DAT");
    // An absent or empty VIDEO.DAT is no problem: the counts keep their -1.
    if (!video.empty() && video.size() != outcome.waits.size() * kVideoRecordBytes) {
      outcome.problem += "; VIDEO.DAT does not hold a record for each key wait";
    }
    for (size_t k = 0; k < outcome.waits.size() && (k + 1) * kVideoRecordBytes <= video.size(); ++k) {
      outcome.waits[k].videoBytes = word32(video, k * kVideoRecordBytes);
      outcome.waits[k].cursorCalls = word32(video, k * kVideoRecordBytes + 4);
    }
    if (!outcome.hasFinal && outcome.problem.empty()) outcome.problem = "no screen after the program";
  }
  return outcomes;
}

}  // namespace dostest
