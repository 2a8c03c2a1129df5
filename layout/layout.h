// The layout of ALLFILES.EXE and of the scratch files it is built from.
//
// ALLFILES.EXE is a viewer program and its data in one file:
//
//   offset 0      region 1: the viewer file's bytes, then blanks up to 40000
//   offset 40000  region 2: the area index text, then blanks up to 55000
//   offset 55000  region 3: the list copy, opened by a form-feed line
//
// Nothing in the file describes this layout (no magic value, no length, no
// checksum): the converter, which writes it, and the viewer, which reads its
// own file back, both take these numbers from here.
//
// The area index is text, every line ending in CR LF:
//   line 1            the lead-line number of the list-format header
//   then per area     its position value, then its name (at most 70 bytes)
//   last              the end marker
//
// The list copy is the list from its first heading on, with a form-feed line
// before every heading (and one more at its very start).
#pragma once
#include <cstdint>

namespace layout {

// ---- The three regions -----------------------------------------------------

inline constexpr int64_t kViewerOffset = 0;
inline constexpr int64_t kIndexOffset = 40000;
inline constexpr int64_t kListOffset = 55000;

inline constexpr int64_t kViewerRegionBytes = kIndexOffset - kViewerOffset;  // 40000
inline constexpr int64_t kIndexRegionBytes = kListOffset - kIndexOffset;     // 15000

// Regions 1 and 2 are filled up with blanks.
inline constexpr uint8_t kFillByte = ' ';

// The reader needs at least one blank of filling after each of the first two
// regions: the blank at offset 39999 opens the line it reads the lead-line
// number from, and the blanks before offset 55000 keep the list copy's first
// form-feed line from being taken for an area's. So a viewer file has at most
// 39999 bytes, an index text at most 14999.
inline constexpr int64_t kSmallestViewerFile = 1;
inline constexpr int64_t kLargestViewerFile = kViewerRegionBytes - 1;  // 39999
inline constexpr int64_t kLargestIndex = kIndexRegionBytes - 1;        // 14999

// The reader moves to this byte, counted from 1 (offset 39999, the last blank
// of region 1), and reads its first index line from there: a blank, then the
// lead-line number.
inline constexpr int64_t kIndexReadByte = kIndexOffset;

// ---- Lines ------------------------------------------------------------------

inline constexpr uint8_t kCarriageReturn = 13;
inline constexpr uint8_t kLineFeed = 10;

// A line that starts with this byte starts an area.
inline constexpr uint8_t kFormFeed = 12;
// The form-feed line as the converter writes it: byte 12, CR, LF.
inline constexpr char kFormFeedLine[] = "\x0c\r\n";
inline constexpr int64_t kFormFeedLineBytes = 3;

// Written as the line that stands where the next position value would.
inline constexpr char kEndMarker[] = "<NO MORE AREA'S>";

// ---- Area index entries ---------------------------------------------------

// Names are cut to this many bytes.
inline constexpr int kMaxNameLength = 70;

// The reader keeps this many areas and drops everything after them.
inline constexpr int kMaxAreas = 450;

// Header lines of the list format: the lead-line number lies in 1 .. 10.
inline constexpr int kMaxHeaderLines = 10;

// Position value of an area: V = 45000 + 128 x readPosition, where
// readPosition is the list's read position (bytes consumed, in 128-byte units
// rounded up, at least 1) right after the line that gave the area's name.
// It lies about 10000 bytes before the area's form-feed line in ALLFILES.EXE:
// a starting point for a forward search, not an address.
inline constexpr int64_t kPositionBase = 45000;
inline constexpr int64_t kPositionUnit = 128;
constexpr int64_t positionValue(int64_t readPosition) {
  return kPositionBase + kPositionUnit * readPosition;
}
// The reader holds position values as signed 32-bit numbers.
inline constexpr int64_t kLargestPositionValue = 2147483647;

// The reader starts its search this many bytes before the position value.
inline constexpr int64_t kSearchBackOff = 1500;
// When an area's recorded position finds no lines, the reader tries once
// more from here: 56500 - 1500 = byte 55000 counted from 1, the last blank of
// region 2, so the search reaches the list's first heading.
inline constexpr int64_t kRetryPosition = 56500;

// ---- Files ------------------------------------------------------------------

inline constexpr char kOutputName[] = "ALLFILES.EXE";
// The scratch files, all in the current directory: the index text, the list
// copy, and ALLFILES.EXE while it is being written (renamed when complete).
inline constexpr char kIndexScratchName[] = "TMP$$$$$.$$$";
inline constexpr char kListScratchName[] = "TMP2$$$$.$$$";
inline constexpr char kOutputScratchName[] = "TMP3$$$$.$$$";

// The viewer files, one per edition.
inline constexpr char kEnglishViewerName[] = "LSTWRAP.OVL";
inline constexpr char kDutchViewerName[] = "LSTWRAP.OV2";

}  // namespace layout
