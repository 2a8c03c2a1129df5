/*
 * Works out a run's paths from its options and keeps them in the shared command state.
 * workOutPaths must come first, because outputIsNoInput and makeScratchFolder use the paths it
 * fills in. makeScratchFolder and removeScratchFolder are a pair: the name in
 * command.scratchFolder tells the second whether there is a folder to remove. A step that fails
 * leaves its reason on the stream line for the caller to print.
 */
#include "lstwrap/paths.h"

#include "converter/reason.h"
#include "layout/layout.h"
#include "lstwrap/leftovers.h"
#include "lstwrap/state.h"
#include "runtime/files.h"
#include "runtime/streams.h"

namespace lstwrap {

namespace {

constexpr char kControlName[] = "LSTWRAP.CTL";

int32_t lengthOf(const char* s) {
  int32_t n = 0;
  while (s[n] != '\0') ++n;
  return n;
}

bool tooLong(rt::Text what) {
  rt::startStreamLine();
  rt::addSystemText(rt::lit("lstwrap: "));
  rt::addSystemText(rt::left(what, 200));
  rt::addSystemText(rt::lit("...: the path is too long"));
  return false;
}

// `folder`, the folder separator, `name` (just `name` when the folder is
// empty: the current directory, as the operator gave it).
bool join(rt::PathBuffer& out, const char* folder, const char* name) {
  const char separator = rt::folderSeparator();
  const int32_t f = lengthOf(folder);
  const int32_t n = lengthOf(name);
  // A folder that already ends in a separator gets no second one: "/" and "A" give "/A".
  const bool slash = f > 0 && folder[f - 1] != separator;
  // The closing zero is not counted here; it lands at index kLongestPath at the latest, so a
  // PathBuffer has to hold one byte more than that.
  if (f + (slash ? 1 : 0) + n > rt::kLongestPath) return tooLong(rt::cstr(folder));
  int32_t at = 0;
  for (int32_t i = 0; i < f; ++i) out[at++] = folder[i];
  if (slash) out[at++] = separator;
  for (int32_t i = 0; i < n; ++i) out[at++] = name[i];
  out[at] = '\0';
  return true;
}

bool copyText(rt::PathBuffer& out, rt::Text t) {
  if (t.length > rt::kLongestPath) return tooLong(t);
  for (int32_t i = 0; i < t.length; ++i) out[i] = static_cast<char>(t[i]);
  out[t.length] = '\0';
  return true;
}

// The folder part of `path`: "" for a bare name, the root for one in the
// root.
bool folderOf(rt::PathBuffer& out, rt::Text path) {
  const uint8_t separator = static_cast<uint8_t>(rt::folderSeparator());
  int32_t slash = 0;  // 1-based position of the last separator
  for (int32_t i = 0; i < path.length; ++i) {
    if (path[i] == separator) slash = i + 1;
  }
  // In "jobs/all.lst" the last separator is at 5, so the first 4 bytes, "jobs", are the folder. In
  // "/all.lst" it is at 1 and that byte is kept, because an empty folder would mean the current
  // directory.
  return copyText(out, slash == 0 ? rt::Text{} : rt::left(path, slash == 1 ? 1 : slash - 1));
}

const char* orCurrent(const char* folder) { return folder[0] == '\0' ? "." : folder; }

// The viewer files of this installation: the installed data folder when
// there is one above the program, otherwise the build's own layout.
bool defaultViewerFolder(rt::PathBuffer& out) {
  const Target target = command.options.target;
  rt::PathBuffer self;
  if (rt::programFolder(self) != 0) return copyText(out, rt::Text{});
  rt::PathBuffer installed;
  const char* const installedFolder = target == Target::Dos  ? "../share/lstwrap/dos"
                                      : target == Target::Pc ? "../share/lstwrap/pc"
                                                             : "../share/lstwrap/linux";
  if (!join(installed, self, installedFolder)) return false;
  // The folder's existence decides, not whether the viewer file is in it, so an installed folder
  // without the file does not bring in the build's layout.
  if (rt::isFolder(installed)) return join(out, installed, "");
  return join(out, self, target == Target::Dos ? "dos" : target == Target::Pc ? "pc" : "");
}

}  // namespace

// The list's folder is worked out first, as the default control file and output are joined to it;
// the viewer file is last, as it needs the viewer folder.
bool workOutPaths() {
  const Options& o = command.options;
  if (!folderOf(command.listFolder, o.list)) return false;
  if (o.control.length > 0) {
    if (!copyText(command.control, o.control)) return false;
  } else {
    rt::PathBuffer found;
    // A match gives the name as the folder spells it, which may differ from kControlName in letter
    // case. Without one the plain name is used, so command.control is filled in all the same.
    const char* name = rt::findInFolder(orCurrent(command.listFolder), kControlName, found) ? found : kControlName;
    if (!join(command.control, command.listFolder, name)) return false;
  }
  if (o.output.length > 0) {
    if (!copyText(command.output, o.output)) return false;
  } else if (!join(command.output, command.listFolder, layout::kOutputName)) {
    return false;
  }
  if (o.viewerDir.length > 0) {
    if (!copyText(command.viewerFolder, o.viewerDir)) return false;
  } else if (!defaultViewerFolder(command.viewerFolder)) {
    return false;
  }
  return join(command.viewerFile, command.viewerFolder,
              o.dutch ? layout::kDutchViewerName : layout::kEnglishViewerName);
}

bool outputIsNoInput() {
  rt::PathBuffer list;
  if (!copyText(list, command.options.list)) return false;
  const char* inputs[3] = {list, command.control, command.viewerFile};
  const char* what[3] = {"the list", "the control file", "the viewer file"};
  for (int i = 0; i < 3; ++i) {
    if (!rt::sameFile(command.output, inputs[i])) continue;
    rt::startStreamLine();
    rt::addSystemText(rt::lit("lstwrap: "));
    rt::addSystemText(rt::cstr(command.output));
    rt::addSystemText(rt::lit(": the output would replace "));
    rt::addSystemText(rt::cstr(what[i]));
    rt::addSystemText(rt::lit("; name another output with --output"));
    return false;
  }
  return true;
}

bool makeScratchFolder() {
  rt::PathBuffer outputFolder;
  if (!folderOf(outputFolder, rt::cstr(command.output))) return false;
  removeLeftovers(outputFolder);
  char pattern[kScratchNameRoom];
  scratchFolderPattern(pattern);
  if (!join(command.scratchFolder, outputFolder, pattern)) return false;
  if (int failed = rt::makePrivateFolder(command.scratchFolder)) {
    // Emptied, the name tells removeScratchFolder that no folder was made.
    command.scratchFolder[0] = '\0';
    rt::startStreamLine();
    rt::addSystemText(rt::lit("lstwrap: cannot write in "));
    rt::addSystemText(rt::cstr(outputFolder[0] == '\0' ? "." : outputFolder));
    rt::addSystemText(rt::lit(": "));
    converter::addFailureWords(failed);
    return false;
  }
  // If this fails, the folder already exists and keeps its name in command.scratchFolder, so
  // removeScratchFolder still removes it.
  if (!join(command.scratchFile, command.scratchFolder, layout::kOutputScratchName)) return false;
  rt::removeFileOnSignal(command.scratchFile);
  rt::removeFileOnSignal(command.scratchFolder);  // after the file in it
  return true;
}

bool joinPath(rt::PathBuffer& out, const char* folder, const char* name) { return join(out, folder, name); }

// runLstwrap calls this after every run, so it must do nothing for one that made no folder, such
// as --help or --areas. The file goes first, since a folder must be empty to be removed. Each is
// taken off the signal list only after its removal, so a signal in between still finds it
// registered.
void removeScratchFolder() {
  if (command.scratchFolder[0] == '\0') return;
  if (command.scratchFile[0] != '\0') {
    rt::discardPath(command.scratchFile);
    rt::keepFileOnSignal(command.scratchFile);
  }
  rt::removeFolder(command.scratchFolder);
  rt::keepFileOnSignal(command.scratchFolder);
  command.scratchFolder[0] = '\0';
}

}  // namespace lstwrap
