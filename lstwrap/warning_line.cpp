#include "lstwrap/warning_line.h"

#include "converter/places.h"
#include "runtime/streams.h"

namespace lstwrap {

void say(const char* words) { rt::addSystemText(rt::cstr(words)); }
void number(int64_t value) { rt::addNumberToStreamLine(value); }

void warningStartIn(rt::Text file, int64_t line) {
  rt::startStreamLine();
  say("lstwrap: ");
  rt::addSystemText(file);
  say(":");
  if (line > 0) {
    number(line);
    say(":");
  }
  say(" warning: ");
}

void warningStart(int64_t line) { warningStartIn(converter::listShown(), line); }

void quoted(rt::Text pcText) {
  say("\"");
  rt::addToStreamLine(pcText);
  say("\"");
}

void warn() { rt::writeStreamLine(rt::Stream::Error); }

}  // namespace lstwrap
