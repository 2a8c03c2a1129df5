#include "executable_headers.h"

#include <elf.h>

#include <cstring>
#include <fstream>
#include <iterator>

namespace staticcheck {
namespace {

// Copies a header out of the file when it lies wholly inside it.
template <typename T>
bool readAt(const std::vector<uint8_t>& file, uint64_t offset, T* out) {
  if (offset > file.size() || file.size() - offset < sizeof(T)) return false;
  std::memcpy(out, file.data() + offset, sizeof(T));
  return true;
}

bool inside(const std::vector<uint8_t>& file, uint64_t offset, uint64_t size) {
  return offset <= file.size() && size <= file.size() - offset;
}

// The DT_NEEDED names of the dynamic table at [offset, offset + size), with
// their strings looked up through the DT_STRTAB address and the load
// segments that map it.
void collectNeeded(const std::vector<uint8_t>& file, const std::vector<Elf64_Phdr>& loads,
                   uint64_t offset, uint64_t size, ElfFacts& facts) {
  std::vector<uint64_t> neededOffsets;
  uint64_t stringsAddress = 0;
  bool haveStrings = false;
  for (uint64_t at = offset; at + sizeof(Elf64_Dyn) <= offset + size; at += sizeof(Elf64_Dyn)) {
    Elf64_Dyn entry;
    if (!readAt(file, at, &entry) || entry.d_tag == DT_NULL) break;
    if (entry.d_tag == DT_NEEDED) neededOffsets.push_back(entry.d_un.d_val);
    if (entry.d_tag == DT_STRTAB) {
      stringsAddress = entry.d_un.d_ptr;
      haveStrings = true;
    }
  }
  for (uint64_t nameOffset : neededOffsets) {
    std::string name = "(unreadable name)";
    if (haveStrings) {
      for (const Elf64_Phdr& load : loads) {
        uint64_t address = stringsAddress + nameOffset;
        if (address >= load.p_vaddr && address < load.p_vaddr + load.p_filesz) {
          uint64_t fileOffset = load.p_offset + (address - load.p_vaddr);
          if (fileOffset < file.size()) {
            const char* start = reinterpret_cast<const char*>(file.data() + fileOffset);
            name.assign(start, strnlen(start, file.size() - fileOffset));
          }
        }
      }
    }
    facts.neededLibraries.push_back(name);
  }
}

}  // namespace

ElfFacts inspectElf(const std::vector<uint8_t>& file) {
  ElfFacts facts;
  Elf64_Ehdr header;
  if (!readAt(file, 0, &header) || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0) {
    facts.problem = "no ELF header";
    return facts;
  }
  facts.elf64 = header.e_ident[EI_CLASS] == ELFCLASS64;
  facts.littleEndian = header.e_ident[EI_DATA] == ELFDATA2LSB;
  if (!facts.elf64 || !facts.littleEndian) {
    facts.problem = "not a little-endian 64-bit ELF file";
    return facts;
  }
  facts.machine = header.e_machine;
  facts.type = header.e_type;
  facts.entry = header.e_entry;
  if (header.e_phentsize != sizeof(Elf64_Phdr) ||
      !inside(file, header.e_phoff, uint64_t{header.e_phnum} * sizeof(Elf64_Phdr))) {
    facts.problem = "program headers outside the file";
    return facts;
  }

  std::vector<Elf64_Phdr> loads;
  std::vector<Elf64_Phdr> dynamics;
  for (int i = 0; i < header.e_phnum; ++i) {
    Elf64_Phdr ph;
    readAt(file, header.e_phoff + uint64_t(i) * sizeof(Elf64_Phdr), &ph);
    if (ph.p_type == PT_INTERP) facts.hasInterpreter = true;
    if (ph.p_type == PT_DYNAMIC) {
      facts.hasDynamicSegment = true;
      dynamics.push_back(ph);
    }
    if (ph.p_type == PT_GNU_STACK) {
      facts.hasStackHeader = true;
      facts.executableStack = (ph.p_flags & PF_X) != 0;
    }
    if (ph.p_type == PT_LOAD) {
      ++facts.loadSegments;
      if ((ph.p_flags & PF_W) && (ph.p_flags & PF_X)) facts.writableExecutableSegment = true;
      loads.push_back(ph);
      if (!inside(file, ph.p_offset, ph.p_filesz)) facts.segmentsInsideFile = false;
      if ((ph.p_flags & PF_X) && facts.entry >= ph.p_vaddr && facts.entry < ph.p_vaddr + ph.p_memsz)
        facts.entryInExecutableSegment = true;
    }
  }
  for (const Elf64_Phdr& dynamic : dynamics)
    if (inside(file, dynamic.p_offset, dynamic.p_filesz))
      collectNeeded(file, loads, dynamic.p_offset, dynamic.p_filesz, facts);

  // Section headers are optional for the loader; look only when present.
  if (header.e_shnum > 0 && header.e_shentsize == sizeof(Elf64_Shdr) &&
      inside(file, header.e_shoff, uint64_t{header.e_shnum} * sizeof(Elf64_Shdr))) {
    for (int i = 0; i < header.e_shnum; ++i) {
      Elf64_Shdr sh;
      readAt(file, header.e_shoff + uint64_t(i) * sizeof(Elf64_Shdr), &sh);
      if (sh.sh_type == SHT_DYNAMIC) facts.hasDynamicSection = true;
    }
  }
  return facts;
}

std::vector<uint8_t> readWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace staticcheck
