// The operator's command line, GNU style: short options (-q, -l nl, -lnl,
// clusters such as -ql nl), long options (--language nl, --language=nl,
// any unambiguous start of the name), "--" ending the options, and the one
// LIST operand anywhere among them.
#pragma once
#include "runtime/text.h"

namespace lstwrap {

// pc: the viewer file that is the DOS viewer and the Windows console viewer
// in one, so ALLFILES.EXE runs on DOS and on Windows alike.
enum class Target { Linux, Dos, Pc };

// The target when -t is not given: ALLFILES.EXE is a DOS program by its
// name, and the pc viewer runs for callers on DOS, DOSBox, FreeDOS and
// every Windows since NT 4, 64-bit ones included.
inline constexpr Target kDefaultTarget = Target::Pc;

struct Options {
  bool dutch;
  Target target;
  rt::Text list;       // empty: none given
  rt::Text control;    // empty: LSTWRAP.CTL beside the list
  rt::Text output;     // empty: ALLFILES.EXE beside the list
  rt::Text viewerDir;  // empty: the viewer files of this installation
  bool areasOnly;
  bool quiet;
  bool help;
  bool version;
};

// Parses `argv[1 .. argc)`. False on wrong usage, with the complaint line
// ("lstwrap: ...") put together on the runtime's stream line.
bool parseOptions(int argc, const char* const* argv, Options& out);

}  // namespace lstwrap
