// The one door to process-wide matters: the clock, signals and the end.
#pragma once
#include <cstdint>

namespace platform {
namespace process {

// Monotonic milliseconds since some fixed point.
int64_t milliseconds();

// Installs the handlers for the termination signals (SIGINT, SIGTERM,
// SIGHUP, SIGQUIT: clean up, then end by the same signal), the fatal
// signals (restore the terminal, then the default action), and ignores
// SIGXFSZ so a file size limit is a failed write. Idempotent. (Stopping,
// resuming and resizing belong to the terminal side of the display.)
void installSignalHandlers();

// A file that a termination signal must remove (the converter's half-written
// output). At most a few are kept; pass the exact name or a path (an empty
// folder is removed too: register the files in it first). Unregister when
// the file has been renamed or removed.
void removeOnSignal(const char* name);
void keepOnSignal(const char* name);

// Something to run (async-signal-safe) when a signal ends or stops the
// program: the terminal side restores the terminal with it.
using SignalCleanup = void (*)();
void setSignalCleanup(SignalCleanup cleanup);

// Standard output and standard error as byte streams, for the operator's
// command: its lines there are all it shows. Writes all bytes, ignoring
// failures (nobody is left to tell). Tests may catch them with a sink.
enum class Stream { Output, Error };
void writeStream(Stream stream, const uint8_t* bytes, int64_t count);
bool streamIsTerminal(Stream stream);
using StreamSink = void (*)(Stream stream, const uint8_t* bytes, int64_t count);
// A signal that ends the program writes "<program>: ended by signal N; the
// output was not written" on standard error, after its cleanup.
void noteSignalEnds(const char* program);
// Opens /dev/null in place of a closed standard input, output or error, so
// that no file the program opens takes that number (and its lines).
void ensureStandardStreams();
void setStreamSink(StreamSink sink);  // nullptr: the real streams

// The real end of the process.
[[noreturn]] void exitProcess(int status);

}  // namespace process
}  // namespace platform
