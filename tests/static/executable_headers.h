// Reads what the Linux loader looks at in an executable's ELF headers, so the
// shipped viewer files can be checked without trusting the tools that built
// them.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace staticcheck {

struct ElfFacts {
  std::string problem;  // empty when the headers could be read
  bool elf64 = false;
  bool littleEndian = false;
  uint16_t machine = 0;
  uint16_t type = 0;
  bool hasInterpreter = false;      // a PT_INTERP program header
  bool hasDynamicSegment = false;   // a PT_DYNAMIC program header
  bool hasDynamicSection = false;   // a SHT_DYNAMIC section
  std::vector<std::string> neededLibraries;  // DT_NEEDED entries
  int loadSegments = 0;
  bool segmentsInsideFile = true;   // every PT_LOAD's file bytes lie in the file
  uint64_t entry = 0;
  bool entryInExecutableSegment = false;
  bool writableExecutableSegment = false;  // a PT_LOAD both PF_W and PF_X
  bool hasStackHeader = false;              // a PT_GNU_STACK program header
  bool executableStack = false;             // its PF_X
};

ElfFacts inspectElf(const std::vector<uint8_t>& file);

std::vector<uint8_t> readWholeFile(const std::string& path);

}  // namespace staticcheck
