// Process-wide matters on DOS: the clock from the BIOS tick, the break and
// disk error handlers, and the end. Nothing ends the program behind its
// back: Ctrl-Break and Ctrl-C are left to the keyboard as keys, and DOS's
// break checking is off while the program runs.
#include "platform/dos/process_basics.h"
#include "platform/os_process.h"

extern "C" {
uint16_t lstDosPsp;
uint16_t lstDosCriticalCode;
uint8_t lstDosCriticalSeen;
}

namespace platform {
namespace process {

namespace {

dos::SavedVectors gSaved;
dos::TickClock gClock;

}  // namespace

int64_t milliseconds() { return dos::millisecondsOf(gClock); }

void installSignalHandlers() { dos::takeOverVectors(gSaved, lstDosIgnoreBreak); }

void exitProcess(int status) { dos::endProcess(gSaved, status); }

}  // namespace process
}  // namespace platform
