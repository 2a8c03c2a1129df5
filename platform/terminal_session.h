// What the display and key sides share when they face a real terminal:
// its modes, and the signals that stop, resume or resize it.
#pragma once

namespace platform {
namespace terminal_session {

// Standard input: raw mode that keeps Ctrl-C and Ctrl-Z as signals.
// Answers false (and changes nothing) when standard input is no terminal.
bool enterRawMode();
void leaveRawMode();

// Handles Ctrl-Z (restore, stop, and on resuming raw mode again and a full
// redraw), resizes (redraw) and the ends by signal (restore). Idempotent.
void watchSignals();
void unwatchSignals();

// Readable when a signal asks for attention (-1 when nothing is watched);
// key waits include it so that a resize redraws at once.
int wakeDescriptor();

// Does what came up since the last call: redraws after a resume or a
// resize, and sends a screen update that was held back when it is due.
void attend();

}  // namespace terminal_session
}  // namespace platform
