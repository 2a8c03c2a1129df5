// What a viewer file is, told from its bytes, and which kind each target
// runs: a viewer of the wrong kind would give callers an ALLFILES.EXE that
// their system cannot start, so it is refused before anything is read.
#pragma once
#include <cstdint>

#include "lstwrap/options.h"

namespace lstwrap {

enum class ProgramKind {
  NoProgram,     // no header this command knows
  Dos,           // an MZ program
  DosAndWindows, // an MZ program whose header leads to a PE part
  LinuxStatic,   // an x86-64 ELF program with no interpreter
  LinuxDynamic,  // an x86-64 ELF program that needs the system's loader
  OtherElf,      // an ELF file for another machine, or no program
};

// The kind of the file whose first `count` bytes are `bytes`.
ProgramKind kindOf(const uint8_t* bytes, int64_t count);

// How the summary and the refusals name a kind ("an MZ program").
const char* kindWords(ProgramKind kind);

// One target: its name on the command line, the system it is for, the
// kind of viewer file it runs.
struct TargetViewer {
  Target target;
  const char* option;  // as -t takes it
  const char* system;  // as the summary says it
  ProgramKind kind;
};

const TargetViewer& viewerFor(Target target);
// The target whose viewer files are of `kind`; nullptr when none is.
const TargetViewer* targetRunning(ProgramKind kind);

}  // namespace lstwrap
