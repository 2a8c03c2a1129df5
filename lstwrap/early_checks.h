// What can be known about the run's paths before the list is read: an
// output that is not a file lstwrap may replace, an output folder it
// cannot write in, a viewer folder or viewer file that is missing or of
// the wrong kind. A long list is read for nothing when any of these fails
// only at the end.
#pragma once
#include <cstdint>

namespace lstwrap {

// The output exists and is a folder, a device, a FIFO or the like, or is
// named as a folder: false with the complaint ready on the stream line
// (wrong usage). An output that is a symbolic link becomes the path the
// link leads to, so that the file it points to is replaced and the link
// stays.
bool outputIsAFile();

// False (the reason ready on the stream line) when the output's folder is
// missing or this user cannot create files in it.
bool outputFolderIsWritable();

// False (the reason ready) when the viewer folder is missing.
bool viewerFolderExists();

// Opens the viewer file (a missing one raises the run's failure, told as
// the viewer file's), checks its size and its kind against the target;
// false with the reason ready when its kind is refused. A size out of
// range ends the run as the assembly's check does.
bool viewerFileFits();

}  // namespace lstwrap
