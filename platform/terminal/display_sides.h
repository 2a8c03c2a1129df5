// The two sides behind platform::display (internal to the platform layer).
#pragma once
#include "platform/display.h"
#include "platform/test_seams.h"

namespace platform {

// Writes everything to standard output, retrying short writes.
void writeToStandardOutput(const uint8_t* bytes, int64_t count);

namespace display_plain {
void open(OutputSink sink);
void close(const ScreenImage& image);
}  // namespace display_plain

namespace display_terminal {
// `realTerminal`: standard output is the terminal, so its size, signals and
// modes are looked after; otherwise only the drawing goes to `sink`.
void open(OutputSink sink, bool realTerminal);
void update(const ScreenImage& image, bool now);
void bell();
void close(const ScreenImage& image);
// Another side shows the screen from now on: an image held back is let go
// unsent (its owner may no longer keep it).
void forgetHeldImage();
}  // namespace display_terminal

}  // namespace platform
