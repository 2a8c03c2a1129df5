/*
 * Names a run's scratch folder so that a later run can tell whose it was, and removes such folders
 * once their owner is gone. scratchFolderPattern builds the name and ownerOf takes it apart, so a
 * change to one needs the same change in the other. removeLeftovers first gathers matching names
 * through noteEntry and only then deletes, so nothing is removed while the folder is still being
 * walked.
 */
#include "lstwrap/leftovers.h"

#include "layout/layout.h"
#include "lstwrap/paths.h"
#include "runtime/files.h"
#include "runtime/numbers.h"
#include "runtime/streams.h"

namespace lstwrap {

namespace {

constexpr char kPrefix[] = ".lstwrap-";
constexpr int kPrefixLength = sizeof kPrefix - 1;
constexpr int kUniqueLength = 6;  // what makePrivateFolder puts in for the Xs
// Eighteen digits fit in an int64_t, so the number built up in ownerOf cannot overflow.
constexpr int kLongestProcessDigits = 18;
// Looked at in one run; any more go in the runs after it.
constexpr int kMostLeftovers = 16;

// The files a run keeps in its scratch folder: the output while it is
// written, and the scratch index and list copy of runs of earlier versions.
const char* const kScratchFiles[] = {layout::kOutputScratchName, layout::kIndexScratchName,
                                     layout::kListScratchName};

struct Owner {
  int64_t process;
  char boot[rt::kBootIdDigits + 1];
};

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isHexDigit(char c) { return isDigit(c) || (c >= 'a' && c <= 'f'); }

bool sameText(const char* a, const char* b) {
  while (*a != '\0' && *a == *b) ++a, ++b;
  return *a == *b;
}

// The owner a scratch folder's name gives; false for any other name (the
// folders of versions that named no owner among them: those stay).
bool ownerOf(const char* name, Owner& owner) {
  // The form is prefix, process number, dash, boot id, dash, six characters.
  // ".lstwrap-4711--abc123" gives process 4711 and an empty boot id, which is accepted. `owner`
  // may be partly filled when the answer is false.
  for (int i = 0; i < kPrefixLength; ++i) {
    if (name[i] != kPrefix[i]) return false;
  }
  const char* at = name + kPrefixLength;
  owner.process = 0;
  int digits = 0;
  for (; isDigit(*at); ++at) {
    if (++digits > kLongestProcessDigits) return false;
    owner.process = owner.process * 10 + (*at - '0');
  }
  if (digits == 0 || *at++ != '-') return false;
  int hex = 0;
  for (; isHexDigit(*at); ++at) {
    // A full id has kBootIdDigits digits; one more is refused before it could take the place of
    // the closing NUL.
    if (hex == rt::kBootIdDigits) return false;
    owner.boot[hex++] = *at;
  }
  owner.boot[hex] = '\0';
  if (*at++ != '-') return false;
  int unique = 0;
  for (; *at != '\0'; ++at) ++unique;
  return unique == kUniqueLength;
}

struct Found {
  int count;
  char names[kMostLeftovers][kScratchNameRoom];
};

void noteEntry(const char* name, void* context) {
  Found& found = *static_cast<Found*>(context);
  Owner owner;
  if (found.count == kMostLeftovers || !ownerOf(name, owner)) return;
  int i = 0;
  for (; name[i] != '\0' && i + 1 < kScratchNameRoom; ++i) found.names[found.count][i] = name[i];
  found.names[found.count][i] = '\0';
  ++found.count;
}

void number(int64_t value) { rt::addNumberToStreamLine(value); }

void sayRemoved(const char* path, const Owner& owner, bool earlierBoot) {
  rt::startStreamLine();
  rt::addSystemText(rt::lit("lstwrap: removed "));
  rt::addSystemText(rt::cstr(path));
  rt::addSystemText(rt::lit(", the scratch folder of an earlier run (process "));
  number(owner.process);
  rt::addSystemText(earlierBoot ? rt::lit(", before the machine last started) that was ended before it could remove it")
                                : rt::lit(", which no longer runs) that was ended before it could remove it"));
  rt::writeStreamLine(rt::Stream::Error);
}

}  // namespace

void scratchFolderPattern(char (&out)[kScratchNameRoom]) {
  char boot[rt::kBootIdDigits + 1];
  rt::bootId(boot);
  uint8_t digits[rt::kPlainNumberBytes];
  const int32_t count = rt::plainNumberText(rt::processId(), digits);
  int at = 0;
  const auto put = [&out, &at](char c) {
    // Keeps one place for the closing NUL; what does not fit is dropped.
    if (at + 1 < kScratchNameRoom) out[at++] = c;
  };
  for (int i = 0; i < kPrefixLength; ++i) put(kPrefix[i]);
  for (int32_t i = 0; i < count; ++i) put(static_cast<char>(digits[i]));
  put('-');
  for (int i = 0; boot[i] != '\0'; ++i) put(boot[i]);
  put('-');
  for (int i = 0; i < kUniqueLength; ++i) put('X');
  out[at] = '\0';
}

void removeLeftovers(const char* folder) {
  Found found;
  found.count = 0;
  rt::forEachEntry(folder[0] == '\0' ? "." : folder, noteEntry, &found);
  if (found.count == 0) return;
  char boot[rt::kBootIdDigits + 1];
  rt::bootId(boot);
  for (int i = 0; i < found.count; ++i) {
    Owner owner;
    // noteEntry kept only names that ownerOf accepts, so the result is not tested again.
    ownerOf(found.names[i], owner);
    // Both ids must be known to tell a restart. After one, process numbers are given out afresh,
    // so a live process with the old number proves nothing and is not asked about; with an id
    // unknown on either side, the process alone decides.
    const bool earlierBoot = owner.boot[0] != '\0' && boot[0] != '\0' && !sameText(owner.boot, boot);
    if (!earlierBoot && rt::processRuns(owner.process)) continue;
    rt::PathBuffer path;
    if (!joinPath(path, folder, found.names[i]) || !rt::isOwnFolder(path)) continue;
    // The files a run is known to keep go first, before the folder's own removal is tried.
    for (const char* name : kScratchFiles) {
      rt::PathBuffer file;
      if (joinPath(file, path, name)) rt::discardPath(file);
    }
    // A folder that could not be removed is passed over without a message.
    if (rt::removeFolder(path) == 0) sayRemoved(path, owner, earlierBoot);
  }
}

}  // namespace lstwrap
