// What the command writes on the standard streams: help and version, the
// progress line on a terminal, the areas of --areas, the warnings about
// the list, and the summary of a written file.
#pragma once
#include <cstdint>

#include "runtime/text.h"

namespace lstwrap {

void writeHelp();
void writeVersion();

// The scan read `count` more lines: the progress line on standard error,
// when that is a terminal, a few times a second.
void progressWhileReading(int32_t count);
// Erases the progress line, if one is shown.
void eraseProgress();

// --areas: one area on standard output.
void writeArea(int64_t number, int64_t headingLine, rt::Text name);

void writeWarnings();
void writeSummary();

}  // namespace lstwrap
