#include "lstwrap/viewer_kinds.h"

namespace lstwrap {

namespace {

constexpr TargetViewer kTargets[] = {
    {Target::Pc, "pc", "DOS and Windows", ProgramKind::DosAndWindows},
    {Target::Dos, "dos", "DOS", ProgramKind::Dos},
    {Target::Linux, "linux", "Linux", ProgramKind::LinuxStatic},
};

uint32_t little(const uint8_t* bytes, int64_t at, int width) {
  uint32_t value = 0;
  for (int i = width - 1; i >= 0; --i) value = value << 8 | bytes[at + i];
  return value;
}

// MZ header: the two letters and room for the 28 bytes of its fixed part.
// A program with a Windows part has its header's offset at 0x3C, pointing
// at "PE\0\0".
ProgramKind mzKind(const uint8_t* bytes, int64_t count) {
  constexpr int64_t kFixedHeader = 28;
  constexpr int64_t kNewHeaderOffset = 0x3C;
  if (count < kFixedHeader) return ProgramKind::NoProgram;
  if (count < kNewHeaderOffset + 4) return ProgramKind::Dos;
  const int64_t pe = little(bytes, kNewHeaderOffset, 4);
  if (pe < kNewHeaderOffset + 4 || pe > count - 4) return ProgramKind::Dos;
  const bool windows = bytes[pe] == 'P' && bytes[pe + 1] == 'E' && bytes[pe + 2] == 0 && bytes[pe + 3] == 0;
  return windows ? ProgramKind::DosAndWindows : ProgramKind::Dos;
}

// ELF: 64 bits, little-endian, x86-64, a program (fixed or position
// independent); static when no program header asks for an interpreter.
ProgramKind elfKind(const uint8_t* bytes, int64_t count) {
  constexpr int64_t kHeader = 64;
  constexpr uint32_t kExecutable = 2;
  constexpr uint32_t kShared = 3;
  constexpr uint32_t kX86_64 = 62;
  constexpr uint32_t kInterpreter = 3;
  constexpr int64_t kEntryBytes = 56;
  if (count < kHeader || bytes[4] != 2 || bytes[5] != 1) return ProgramKind::OtherElf;
  const uint32_t type = little(bytes, 16, 2);
  if ((type != kExecutable && type != kShared) || little(bytes, 18, 2) != kX86_64) return ProgramKind::OtherElf;
  if (little(bytes, 36, 4) != 0) return ProgramKind::OtherElf;  // headers past 4 GB
  const int64_t table = little(bytes, 32, 4);
  const int64_t entries = little(bytes, 56, 2);
  if (entries == 0 || little(bytes, 54, 2) != kEntryBytes || table > count || entries * kEntryBytes > count - table) {
    return ProgramKind::OtherElf;
  }
  for (int64_t i = 0; i < entries; ++i) {
    if (little(bytes, table + i * kEntryBytes, 4) == kInterpreter) return ProgramKind::LinuxDynamic;
  }
  return ProgramKind::LinuxStatic;
}

}  // namespace

ProgramKind kindOf(const uint8_t* bytes, int64_t count) {
  if (count >= 2 && bytes[0] == 'M' && bytes[1] == 'Z') return mzKind(bytes, count);
  if (count >= 4 && bytes[0] == 0x7F && bytes[1] == 'E' && bytes[2] == 'L' && bytes[3] == 'F') {
    return elfKind(bytes, count);
  }
  return ProgramKind::NoProgram;
}

const char* kindWords(ProgramKind kind) {
  switch (kind) {
    case ProgramKind::NoProgram: return "no program (neither an MZ nor an ELF header)";
    case ProgramKind::Dos: return "an MZ program";
    case ProgramKind::DosAndWindows: return "an MZ program with a PE part";
    case ProgramKind::LinuxStatic: return "a static x86-64 ELF program";
    case ProgramKind::LinuxDynamic: return "an x86-64 ELF program that needs shared libraries";
    case ProgramKind::OtherElf: return "an ELF file, but no x86-64 program";
  }
  return "";
}

const TargetViewer& viewerFor(Target target) {
  for (const TargetViewer& t : kTargets) {
    if (t.target == target) return t;
  }
  return kTargets[0];
}

const TargetViewer* targetRunning(ProgramKind kind) {
  for (const TargetViewer& t : kTargets) {
    if (t.kind == kind) return &t;
  }
  return nullptr;
}

}  // namespace lstwrap
