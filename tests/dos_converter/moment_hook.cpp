// LSTWRAP.EXE as the mid-run screen comparison runs it in DOSBox (a test
// build; the shipped LSTWRAP.EXE carries none of this). At every screen
// moment of the converter the screen as video memory shows it is appended
// to MOMENTS.DAT, one record a moment: the moment's kind
// (converter::ScreenMoment), the cursor's column and row (from 0), its
// shape (end line, start line), then the 4000 bytes at B800:0000.
#include <cstdint>

#include "converter/command_tail.h"
#include "converter/converter_main.h"
#include "converter/reason.h"
#include "converter/screen_moments.h"
#include "converter/state.h"
#include "platform/display.h"
#include "runtime/console.h"
#include "runtime/program.h"
#include "runtime/streams.h"
#include "tests/dos/screen_record.h"

namespace {

void atMoment(converter::ScreenMoment moment) {
  platform::display::update(rt::screen(), true);
  char name[] = "MOMENTS.DAT";  // on the stack, in the first 64 KB
  dostest_hook::appendScreenRecord(name, static_cast<uint8_t>(moment));
}

}  // namespace

int main(int argc, char** argv) {
  converter::watchScreenMoments(atMoment);
  converter::setCommandTailFromArguments(argc, argv);
  rt::noteSignalEnds("LSTWRAP");
  const int status = rt::runProgram(converter::converterMain, converter::resetConverterState);
  if (converter::hasReason()) converter::writeReason(rt::lit("LSTWRAP"));
  return status;
}
