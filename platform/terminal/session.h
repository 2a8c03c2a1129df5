// What the display and key sides share when they face a real terminal:
// its modes, and the signals that stop, resume or resize it.
#pragma once
#include <cstdint>

namespace platform {
namespace terminal_session {

// Standard input: raw mode that keeps Ctrl-C and Ctrl-Z as signals.
// Answers false (and changes nothing) when standard input is no terminal.
bool enterRawMode();
void leaveRawMode();

// The display side draws on standard output (a terminal) from now on,
// or no longer.
void displayStarted();
void displayEnded();

// What puts the terminal right when a signal ends or stops the program
// (colours, cursor, position). The display side keeps it up to date after
// every flush; it is written with write() from the signal handler.
void setRestoreSequence(const uint8_t* bytes, int count);

// While the terminal is too small to show the screen, the display side
// shows a notice in its place and holds the keys: whatever is typed then
// cannot be seen to act, so the key side reads it and drops it.
void holdKeys(bool held);
bool keysHeld();

// Readable when a signal asks for attention (-1 when nothing is watched);
// key waits include it so that a resize redraws at once.
int wakeDescriptor();

// True once after a resume or a resize: the screen must be drawn anew.
bool takeRedrawRequest();

// What the display side does when asked to attend: draw everything anew
// (`redrawWanted`, after a resume or a resize), or else send an update it
// held back once it is due. The display side registers it when it opens,
// so the session never calls into the display by name.
using DisplayAttention = void (*)(bool redrawWanted);
void setDisplayAttention(DisplayAttention attention);

// Does what came up since the last call (key polls and waits call it):
// hands the display side a redraw request, if any, through its attention.
void attend();

}  // namespace terminal_session
}  // namespace platform
