// What every fuzz target checks beyond "no crash": a broken rule stops the
// run with a report, which the fuzzer records as a finding.
#pragma once
#include <cstdint>
#include <string>

#include "platform/display.h"

namespace fuzzcheck {

// Reports `what` (and the detail) and aborts, so the fuzzer keeps the input.
[[noreturn]] void fail(const char* what, const std::string& detail = "");
inline void require(bool holds, const char* what, const std::string& detail = "") {
  if (!holds) fail(what, detail);
}

// The terminal side draws into this sink; check() takes what was drawn since
// the last check and fails on any control byte that is not one of the
// renderer's own sequences (CSI cursor moves, colours, clearing, cursor
// shown or hidden, CR LF, the bell), and on bytes the locale would take as
// controls (C1 in UTF-8, anything above 127 in ASCII).
void openTerminalSide();
void checkTerminalBytes();

// The file in the memory folder (empty and false when missing).
bool memoryFile(const char* name, std::string* bytes);
void putMemoryFile(const char* name, const std::string& bytes);
// The file is in the memory folder and holds exactly these bytes (compared
// in place, without a copy).
bool memoryFileIs(const char* name, const std::string& bytes);
// Its size, -1 when missing.
int64_t memoryFileSize(const char* name);

// Shows control bytes and bytes above 127 as \xNN.
std::string shown(const std::string& bytes);

}  // namespace fuzzcheck
