// Standard output is a terminal: the screen is drawn with escape sequences.
#include "platform/display_sides.h"

namespace platform {
namespace display_terminal {

void open(OutputSink sink, bool) { display_plain::open(sink); }
void update(const ScreenImage&, bool) {}
void bell() {}
void close(const ScreenImage& image) { display_plain::close(image); }

}  // namespace display_terminal
}  // namespace platform
