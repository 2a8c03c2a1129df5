// Loading the area index (the second region of ALLFILES.EXE) into the
// viewer's area tables.
#pragma once

namespace viewer {

// The viewer's own file is always file number 1.
inline constexpr int kOwnFile = 1;

// Reads nameLine and the position/name pairs up to the end marker, or until
// a 451st pair has been read (and dropped). Expects the file positioned at
// byte 40000 counted from 1; answers the area count, 0 to 450. The end of
// the file before the marker is failure 62; a position beyond the signed
// 32-bit range is failure 6. A damaged index is failure 62 as well, on
// every machine alike: a line of more than 512 bytes, or names of more
// than 14999 bytes together (more than the index's region holds).
int loadAreaIndex();

}  // namespace viewer
