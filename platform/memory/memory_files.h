// The files side held in memory: the same face as the real one
// (platform/os_files.h), for builds that must touch no disk (the fuzz
// targets). A harness fills the folder before a run and reads it back after.
//
// Names are kept as given and matched ignoring letter case, as on the disk
// side. Sizes are bounded so that no input can make the folder grow without
// end: a write beyond the folder's room answers 61, as a full disk does.
#pragma once
#include <cstdint>

namespace platform {
namespace memfiles {

inline constexpr int kMaxFiles = 32;
inline constexpr int kMaxOpen = 16;
inline constexpr int kNameRoom = 64;

// Empties the folder, closes every handle and gives the folder its default
// room (64 MB of file bytes in all).
void reset();

// The file bytes the folder may hold in all; writes beyond answer 61.
void setRoom(int64_t bytes);

// Creates or replaces a file with these bytes. False when the folder has no
// entry or no room left for it.
bool put(const char* name, const uint8_t* bytes, int64_t count);

// The file named exactly `name` (letter case ignored): its bytes stay valid
// until the folder changes. False when there is none.
bool find(const char* name, const uint8_t** bytes, int64_t* count);

// The folder's entries in creation order, for a harness that checks what a
// run left behind.
int fileCount();
const char* fileName(int index);  // 0 .. fileCount() - 1

// Handles not yet closed.
int openCount();

// Executable (mode 0777 less the umask on the disk side).
bool isExecutable(const char* name);

}  // namespace memfiles
}  // namespace platform
