#include "converter/places.h"

#include "converter/state.h"
#include "runtime/files.h"
#include "runtime/folders.h"

namespace converter {

namespace {

using rt::FileMode;

// A place's name as a C string, for the signal handlers' list (which
// copies it) and the calls that never raise.
const char* asCString(const Place& place, char (&out)[rt::kLongestPath + 1]) {
  const rt::Text name = place.name;
  int32_t n = name.length < rt::kLongestPath ? name.length : rt::kLongestPath;
  for (int32_t i = 0; i < n; ++i) out[i] = static_cast<char>(name[i]);
  out[n] = '\0';
  return out;
}

void open(int number, const Place& place, FileMode mode) {
  if (place.kind == PlaceKind::Name) {
    rt::openFile(number, place.name, mode);
  } else {
    rt::openPath(number, place.name, mode);
  }
}

void openExisting(int number, const Place& place) {
  if (place.kind == PlaceKind::Name) {
    rt::openExistingForBytes(number, place.name);
  } else {
    rt::openExistingPathForBytes(number, place.name);
  }
}

void createExecutable(int number, const Place& place) {
  if (place.kind == PlaceKind::Name) {
    rt::openExecutableForWriting(number, place.name);
  } else {
    rt::openExecutablePathForWriting(number, place.name);
  }
}

void remove(const Place& place) {
  if (place.kind == PlaceKind::Name) {
    rt::deleteFiles(place.name);
  } else {
    rt::deletePath(place.name);
  }
}

void discard(const Place& place) {
  char name[rt::kLongestPath + 1];
  if (place.kind == PlaceKind::Name) {
    rt::discardFiles(asCString(place, name));
  } else {
    rt::discardPath(asCString(place, name));
  }
}

void rename(const Place& from, const Place& to) {
  if (from.kind == PlaceKind::Name) {
    rt::renameFile(from.name, to.name);
  } else {
    rt::renamePath(from.name, to.name);
  }
}

}  // namespace

const RunConfig& run() { return state.run; }

void openControlFile(int number) { open(number, run().controlFile, FileMode::SequentialRead); }
void openList(int number) { open(number, run().list, FileMode::SequentialRead); }

void createIndexScratch(int number) { open(number, run().indexScratch, FileMode::SequentialWrite); }
void createListScratch(int number) { open(number, run().listScratch, FileMode::SequentialWrite); }
void openIndexScratchForBytes(int number) { open(number, run().indexScratch, FileMode::ByteAccess); }
void openListScratchForBytes(int number) { open(number, run().listScratch, FileMode::ByteAccess); }
void deleteIndexScratch() { remove(run().indexScratch); }
void deleteListScratch() { remove(run().listScratch); }

void openViewerFile(int number) { openExisting(number, run().viewerFile); }

void createOutputScratch(int number) {
  // Registered first: a signal between creating and registering would leave
  // the file behind.
  char name[rt::kLongestPath + 1];
  rt::removeFileOnSignal(asCString(run().outputScratch, name));
  state.assembly.outputCreated = true;
  createExecutable(number, run().outputScratch);
}

void discardOutputScratch() {
  if (state.assembly.outputCreated) {
    // Straight to the file system: a runtime deletion could raise a failure.
    discard(run().outputScratch);
    state.assembly.outputCreated = false;
  }
  char name[rt::kLongestPath + 1];
  rt::keepFileOnSignal(asCString(run().outputScratch, name));
}

void putOutputInPlace() {
  if (run().output.kind == PlaceKind::Path) {
    // An earlier output keeps its mode and group: the operator may have
    // set them for the callers' server.
    char output[rt::kLongestPath + 1];
    char scratch[rt::kLongestPath + 1];
    rt::takeModeAndGroup(asCString(run().output, output), asCString(run().outputScratch, scratch));
  }
  rename(run().outputScratch, run().output);
  state.assembly.outputCreated = false;
  char name[rt::kLongestPath + 1];
  rt::keepFileOnSignal(asCString(run().outputScratch, name));
}

rt::Text controlFileShown() { return run().controlFile.name; }
rt::Text listShown() { return run().list.kind == PlaceKind::Name ? rt::trimRight(run().list.name) : run().list.name; }
rt::Text viewerFileShown() { return run().viewerFile.name; }
rt::Text outputShown() { return run().output.name; }
rt::Text scratchShown() { return run().scratchShown; }

}  // namespace converter
