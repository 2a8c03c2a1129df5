// LSTWRAP: turns a board's all-files list into ALLFILES.EXE.
#include "converter/command_tail.h"
#include "converter/converter_main.h"
#include "converter/reason.h"
#include "converter/state.h"
#include "runtime/program.h"
#include "runtime/streams.h"

int main(int argc, char** argv) {
  converter::setCommandTailFromArguments(argc, argv);
  rt::noteSignalEnds("LSTWRAP");
  const int status = rt::runProgram(converter::converterMain, converter::resetConverterState);
  // After the screen is done, so a terminal shows it below the final screen.
  if (converter::hasReason()) converter::writeReason(rt::lit("LSTWRAP"));
  return status;
}
