#include "lstwrap/view_command.h"

#include <cstdint>

#include "converter/reason.h"
#include "layout/layout.h"
#include "lstwrap/view_file.h"
#include "runtime/failure.h"
#include "runtime/files.h"
#include "runtime/program.h"
#include "runtime/streams.h"
#include "viewer/edition_entry.h"

namespace lstwrap {

namespace {

constexpr int kStatusRefused = 2;
constexpr int kFileNumber = 1;

struct ViewOptions {
  const char* file;                         // nullptr: none given
  const viewer_editions::Edition* edition;  // nullptr: from the file's bytes
  bool help;
};

const viewer_editions::Edition* const* editions() {
  static const viewer_editions::Edition* const kEditions[] = {&viewer_en::edition(), &viewer_nl::edition()};
  return kEditions;
}
constexpr int kEditionCount = 2;

void say(const char* words) { rt::addSystemText(rt::cstr(words)); }

// The line that tells why nothing is shown, on standard error.
int refuse(const char* before, const char* what, const char* after) {
  rt::startStreamLine();
  say("lstwrap view: ");
  say(before);
  if (what != nullptr) say(what);
  say(after);
  rt::writeStreamLine(rt::Stream::Error);
  return kStatusRefused;
}

int64_t lengthOf(const char* s) {
  int64_t n = 0;
  while (s[n] != '\0') ++n;
  return n;
}

bool same(const char* a, const char* b) {
  while (*a != '\0' && *a == *b) ++a, ++b;
  return *a == *b;
}

// The first `length` bytes of `name` are a start of the long option
// `full` ("--lang" for "--language"), at least one letter of it.
bool startOfName(const char* name, int64_t length, const char* full) {
  if (length < 3) return false;
  for (int64_t i = 0; i < length; ++i) {
    if (full[i] == '\0' || name[i] != full[i]) return false;
  }
  return true;
}

const viewer_editions::Edition* editionCoded(const char* code) {
  for (int i = 0; i < kEditionCount; ++i) {
    if (same(code, editions()[i]->code)) return editions()[i];
  }
  return nullptr;
}

bool setLanguage(const char* value, ViewOptions& out) {
  out.edition = editionCoded(value);
  if (out.edition != nullptr) return true;
  refuse("--language takes en or nl, not '", value, "'; see lstwrap view --help");
  return false;
}

bool parseViewOptions(int argc, const char* const* argv, ViewOptions& out) {
  out = ViewOptions{};
  bool optionsEnded = false;
  for (int i = 1; i < argc; ++i) {
    const char* a = argv[i];
    if (optionsEnded || a[0] != '-' || a[1] == '\0') {
      if (out.file != nullptr) {
        refuse("one FILE only, not also '", a, "'; see lstwrap view --help");
        return false;
      }
      out.file = a;
    } else if (same(a, "--")) {
      optionsEnded = true;
    } else if (same(a, "-h") || startOfName(a, lengthOf(a), "--help")) {
      out.help = true;
    } else if (a[1] == 'l') {
      const char* value = a[2] != '\0' ? a + 2 : i + 1 < argc ? argv[++i] : nullptr;
      if (value == nullptr) {
        refuse("-l needs en or nl", nullptr, "");
        return false;
      }
      if (!setLanguage(value, out)) return false;
    } else if (a[1] == '-') {
      int64_t nameLength = 0;
      while (a[nameLength] != '\0' && a[nameLength] != '=') ++nameLength;
      if (!startOfName(a, nameLength, "--language")) {
        refuse("unknown option '", a, "'; see lstwrap view --help");
        return false;
      }
      const char* value = a[nameLength] == '=' ? a + nameLength + 1 : i + 1 < argc ? argv[++i] : nullptr;
      if (value == nullptr) {
        refuse("--language needs en or nl", nullptr, "");
        return false;
      }
      if (!setLanguage(value, out)) return false;
    } else {
      refuse("unknown option '", a, "'; see lstwrap view --help");
      return false;
    }
  }
  if (!out.help && out.file == nullptr) {
    refuse("give the FILE to show (an ALLFILES.EXE)", nullptr, "; see lstwrap view --help");
    return false;
  }
  return true;
}

void writeViewHelp() {
  static const char* const kHelp[] = {
      "Usage: lstwrap view [-l en|nl] FILE",
      "Show FILE, an ALLFILES.EXE made for DOS, for DOS and Windows, or for Linux,",
      "in this terminal with the viewer's own code: the same screens, keys and exit",
      "status as running it, with no DOS box and no executable bit needed.",
      "",
      "  -l, --language=en|nl    show it in this edition, not the one FILE carries",
      "  -h, --help              show this help and end",
      "",
      "Exit status: the viewer's (0 its normal end, 1 its error end), 2 when FILE",
      "is not shown: wrong usage, FILE cannot be read, holds no viewer program, or",
      "its edition cannot be told from its bytes (give -l).",
      nullptr};
  for (const char* const* line = kHelp; *line != nullptr; ++line) {
    rt::startStreamLine();
    say(*line);
    rt::writeStreamLine(rt::Stream::Output);
  }
}

// The file's first bytes: the viewer region, where the viewer program is.
struct FileStart {
  const char* path;
  uint8_t bytes[layout::kViewerRegionBytes];
  int64_t count;
};
FileStart gStart;

void readFileStart(void*) {
  rt::openExistingPathForBytes(kFileNumber, rt::cstr(gStart.path));
  gStart.count = 0;
  for (;;) {
    const int64_t room = layout::kViewerRegionBytes - gStart.count;
    if (room == 0) break;
    const int32_t got = rt::readBlock(kFileNumber, gStart.bytes + gStart.count, static_cast<int32_t>(room));
    if (got == 0) break;
    gStart.count += got;
  }
  rt::closeFile(kFileNumber);
}

}  // namespace

bool asksForView(int argc, const char* const* argv) { return argc >= 2 && same(argv[1], "view"); }

int runView(int argc, const char* const* argv) {
  rt::ensureStandardStreams();
  ViewOptions options;
  if (!parseViewOptions(argc, argv, options)) return kStatusRefused;
  if (options.help) {
    writeViewHelp();
    return 0;
  }

  gStart.path = options.file;
  const int failure = rt::catchFailure(readFileStart, nullptr);
  rt::closeAllFiles();
  if (failure != 0) {
    rt::startStreamLine();
    say("lstwrap view: ");
    say(options.file);
    say(": ");
    converter::addFailureWords(failure);
    rt::writeStreamLine(rt::Stream::Error);
    return kStatusRefused;
  }

  const ViewedProgram program = viewedProgramOf(gStart.bytes, gStart.count);
  if (program == ViewedProgram::None) {
    return refuse(options.file, nullptr,
                  ": not an ALLFILES.EXE: it starts with no viewer program (for DOS, DOS and Windows, or Linux)");
  }
  const viewer_editions::Edition* edition = options.edition;
  if (edition == nullptr) edition = editionIn(gStart.bytes, gStart.count, program, editions(), kEditionCount);
  if (edition == nullptr) {
    rt::startStreamLine();
    say("lstwrap view: ");
    say(options.file);
    say(": ");
    say(viewedProgramWords(program));
    say(" whose edition its bytes do not tell; give -l en or -l nl");
    rt::writeStreamLine(rt::Stream::Error);
    return kStatusRefused;
  }

  // The file is the viewer's own file, as when it runs: its data behind
  // the viewer region, or, for a bare viewer file, ALLFILES.EXE here.
  rt::setProgramFile(options.file);
  const int status = rt::runProgram(edition->main, edition->reset);
  rt::setProgramFile(nullptr);
  return status;
}

}  // namespace lstwrap
