#include "converter/places.h"

#include "converter/control_file.h"
#include "layout/layout.h"
#include "converter/state.h"
#include "runtime/files.h"
#include "runtime/folders.h"

namespace converter {

namespace {

PlacesState& places() { return state.places; }

bool scanOnly() { return places().paths && places().scratchFolder.length == 0; }

// "<scratch folder>/<name>" into `into`.
void scratchPath(PathText& into, const char* name) {
  rt::assign(into, places().scratchFolder.view());
  rt::appendByte(into, static_cast<uint8_t>(rt::folderSeparator()));
  rt::append(into, rt::cstr(name));
}

// A path as a C string for the signal handlers' list (which copies it).
const char* asCString(rt::Text path, char (&out)[rt::kLongestPath + 1]) {
  int32_t n = path.length < rt::kLongestPath ? path.length : rt::kLongestPath;
  for (int32_t i = 0; i < n; ++i) out[i] = static_cast<char>(path[i]);
  out[n] = '\0';
  return out;
}

void createScratch(int number, rt::Text path, const char* name) {
  if (!places().paths) {
    rt::openFile(number, rt::cstr(name), rt::FileMode::SequentialWrite);
  } else {
    rt::openPath(number, scanOnly() ? rt::cstr(rt::discardPath()) : path, rt::FileMode::SequentialWrite);
  }
}

void openScratchForBytes(int number, rt::Text path, const char* name) {
  if (!places().paths) {
    rt::openFile(number, rt::cstr(name), rt::FileMode::ByteAccess);
  } else {
    rt::openPath(number, path, rt::FileMode::ByteAccess);
  }
}

void deleteScratch(rt::Text path, const char* name) {
  if (!places().paths) {
    rt::deleteFiles(rt::cstr(name));
  } else if (!scanOnly()) {
    rt::deletePath(path);
  }
}

}  // namespace

void usePaths(const PathPlaces& given) {
  PlacesState& p = places();
  p.paths = true;
  rt::assign(p.controlFile, given.controlFile);
  rt::assign(p.list, given.list);
  rt::assign(p.viewerFile, given.viewerFile);
  rt::assign(p.output, given.output);
  rt::assign(p.scratchFolder, given.scratchFolder);
  if (given.scratchFolder.length > 0) {
    scratchPath(p.indexScratch, layout::kIndexScratchName);
    scratchPath(p.listScratch, layout::kListScratchName);
    scratchPath(p.outputScratch, layout::kOutputScratchName);
  }
}

bool usingPaths() { return places().paths; }

void openControlFile(int number) {
  if (!places().paths) {
    rt::openFile(number, rt::lit(kControlFileName), rt::FileMode::SequentialRead);
  } else {
    rt::openPath(number, places().controlFile.view(), rt::FileMode::SequentialRead);
  }
}

void openList(int number) {
  if (!places().paths) {
    rt::openFile(number, state.command.listName, rt::FileMode::SequentialRead);
  } else {
    rt::openPath(number, places().list.view(), rt::FileMode::SequentialRead);
  }
}

void createIndexScratch(int number) {
  createScratch(number, places().indexScratch.view(), layout::kIndexScratchName);
}
void createListScratch(int number) {
  createScratch(number, places().listScratch.view(), layout::kListScratchName);
}
void openIndexScratchForBytes(int number) {
  openScratchForBytes(number, places().indexScratch.view(), layout::kIndexScratchName);
}
void openListScratchForBytes(int number) {
  openScratchForBytes(number, places().listScratch.view(), layout::kListScratchName);
}
void deleteIndexScratch() { deleteScratch(places().indexScratch.view(), layout::kIndexScratchName); }
void deleteListScratch() { deleteScratch(places().listScratch.view(), layout::kListScratchName); }

void openViewerFile(int number) {
  if (!places().paths) {
    rt::openExistingForBytes(number, state.command.viewerFileName);
  } else {
    rt::openExistingPathForBytes(number, places().viewerFile.view());
  }
}

void createOutputScratch(int number) {
  // Registered first: a signal between creating and registering would leave
  // the file behind.
  char path[rt::kLongestPath + 1];
  if (!places().paths) {
    rt::removeFileOnSignal(layout::kOutputScratchName);
    state.assembly.outputCreated = true;
    rt::openExecutableForWriting(number, rt::lit(layout::kOutputScratchName));
  } else {
    rt::removeFileOnSignal(asCString(places().outputScratch.view(), path));
    state.assembly.outputCreated = true;
    rt::openExecutablePathForWriting(number, places().outputScratch.view());
  }
}

void discardOutputScratch() {
  char path[rt::kLongestPath + 1];
  const char* name = places().paths ? asCString(places().outputScratch.view(), path) : layout::kOutputScratchName;
  if (state.assembly.outputCreated) {
    // Straight to the file system: a runtime deletion could raise a failure.
    if (places().paths) {
      rt::discardPath(name);
    } else {
      rt::discardFiles(name);
    }
    state.assembly.outputCreated = false;
  }
  rt::keepFileOnSignal(name);
}

void putOutputInPlace() {
  char path[rt::kLongestPath + 1];
  if (!places().paths) {
    rt::renameFile(rt::lit(layout::kOutputScratchName), rt::lit(layout::kOutputName));
    state.assembly.outputCreated = false;
    rt::keepFileOnSignal(layout::kOutputScratchName);
  } else {
    rt::renamePath(places().outputScratch.view(), places().output.view());
    state.assembly.outputCreated = false;
    rt::keepFileOnSignal(asCString(places().outputScratch.view(), path));
  }
}

rt::Text controlFileShown() { return places().paths ? places().controlFile.view() : rt::lit(kControlFileName); }
rt::Text listShown() { return places().paths ? places().list.view() : rt::trimRight(state.command.listName); }
rt::Text viewerFileShown() { return places().paths ? places().viewerFile.view() : state.command.viewerFileName; }
rt::Text outputShown() { return places().paths ? places().output.view() : rt::lit(layout::kOutputName); }
rt::Text scratchShown() {
  return places().paths ? places().scratchFolder.view() : rt::lit(layout::kIndexScratchName);
}

}  // namespace converter
