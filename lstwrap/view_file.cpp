#include "lstwrap/view_file.h"

#include "lstwrap/viewer_kinds.h"

namespace lstwrap {

namespace {

// A DOS viewer unpacks to at most one 64 KB segment.
constexpr int64_t kLargestDosImage = 65536;
constexpr int64_t kMzHeaderParagraphsAt = 8;
// Shorter than its identification, an ELF header leads to no program.
constexpr int64_t kElfIdentification = 16;

uint32_t littleEndian(const uint8_t* bytes, int width) {
  uint32_t value = 0;
  for (int i = width - 1; i >= 0; --i) value = value << 8 | bytes[i];
  return value;
}

bool holds(const uint8_t* bytes, int64_t count, rt::Text text) {
  if (text.length <= 0) return false;
  for (int64_t at = 0; at + text.length <= count; ++at) {
    if (bytes[at] != text[0]) continue;
    int32_t i = 1;
    while (i < text.length && bytes[at + i] == text[i]) ++i;
    if (i == text.length) return true;
  }
  return false;
}

bool holdsAllMarks(const uint8_t* bytes, int64_t count, const viewer_editions::Edition& edition) {
  for (const rt::Text& mark : edition.marks) {
    if (!holds(bytes, count, mark)) return false;
  }
  return true;
}

// The one edition whose marks all stand in these bytes.
const viewer_editions::Edition* onlyEditionIn(const uint8_t* bytes, int64_t count,
                                              const viewer_editions::Edition* const* editions, int editionCount) {
  const viewer_editions::Edition* found = nullptr;
  for (int i = 0; i < editionCount; ++i) {
    if (!holdsAllMarks(bytes, count, *editions[i])) continue;
    if (found != nullptr) return nullptr;
    found = editions[i];
  }
  return found;
}

}  // namespace

// The file is shown by the viewer built into lstwrap, never by its own
// code, so an ELF file of any machine counts as a Linux viewer here.
ViewedProgram viewedProgramOf(const uint8_t* bytes, int64_t count) {
  switch (kindOf(bytes, count)) {
    case ProgramKind::NoProgram: return ViewedProgram::None;
    case ProgramKind::Dos: return ViewedProgram::Dos;
    case ProgramKind::DosAndWindows: return ViewedProgram::DosAndWindows;
    case ProgramKind::LinuxStatic:
    case ProgramKind::LinuxDynamic:
    case ProgramKind::OtherElf: return count >= kElfIdentification ? ViewedProgram::Linux : ViewedProgram::None;
  }
  return ViewedProgram::None;
}

const char* viewedProgramWords(ViewedProgram program) {
  switch (program) {
    case ViewedProgram::None: return "no program";
    case ViewedProgram::Dos: return "a DOS program";
    case ViewedProgram::DosAndWindows: return "a DOS and Windows program";
    case ViewedProgram::Linux: return "a Linux program";
  }
  return "";
}

int64_t unpackDosImage(const uint8_t* packed, int64_t count, uint8_t* out, int64_t room) {
  int64_t in = 0;
  int64_t written = 0;
  while (in < count) {
    const uint8_t flags = packed[in++];
    for (int bit = 0; bit < 8 && in < count; ++bit) {
      if (flags & (1 << bit)) {
        if (written == room) return written;
        out[written++] = packed[in++];
        continue;
      }
      if (in + 2 > count) return written;
      const uint32_t word = littleEndian(packed + in, 2);
      in += 2;
      const int64_t from = written - static_cast<int64_t>(word >> 4) - 1;
      if (from < 0) return written;  // not a packed image, or its end
      for (uint32_t k = 0; k < (word & 15) + 3; ++k) {
        if (written == room) return written;
        out[written] = out[from + k];  // byte by byte: a match may overlap its copy
        ++written;
      }
    }
  }
  return written;
}

const viewer_editions::Edition* editionIn(const uint8_t* bytes, int64_t count, ViewedProgram program,
                                         const viewer_editions::Edition* const* editions, int editionCount) {
  const viewer_editions::Edition* found = onlyEditionIn(bytes, count, editions, editionCount);
  if (found != nullptr || (program != ViewedProgram::Dos && program != ViewedProgram::DosAndWindows)) {
    return found;
  }
  // The packed image follows the MZ header, whose size is in paragraphs.
  const int64_t header = 16 * static_cast<int64_t>(littleEndian(bytes + kMzHeaderParagraphsAt, 2));
  if (header >= count) return nullptr;
  static uint8_t image[kLargestDosImage];
  const int64_t unpacked = unpackDosImage(bytes + header, count - header, image, sizeof image);
  return onlyEditionIn(image, unpacked, editions, editionCount);
}

}  // namespace lstwrap
