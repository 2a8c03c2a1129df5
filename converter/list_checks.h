// What the scan notices that an operator should hear about, though the
// list converts: headings that follow headings, names that look like file
// lines or are cut, text in UTF-8 rather than the PC character set, areas
// past the menu's 450. The scan calls these only when the checks are
// enabled; the findings stay in state.checks.
#pragma once
#include "runtime/text.h"

namespace converter {

// Every line read from the list.
void checkLine(rt::Text line);
// Lines read from the list as one run (rt::readPlainLines): as checkLine
// line by line, where plain lines leave nothing to notice.
void checkPlainLines(rt::Text run);
// The scan loop's line starts a heading.
void checkHeadingStart();
// A name was indexed, cut from heading line `line`.
void checkAreaName(rt::Text line, rt::Text name);
// The scan read its last line (the list is still open).
void checkListEnd();

// The length of the well-formed UTF-8 sequence starting at `at`, or 0.
int32_t utf8SequenceAt(rt::Text line, int32_t at);

// Judgements on the findings.
bool looksLikeUtf8();
bool looksLikeFileLine(rt::Text name);

}  // namespace converter
