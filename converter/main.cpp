// LSTWRAP: turns a board's all-files list into ALLFILES.EXE.
#include "converter/command_tail.h"
#include "converter/converter_main.h"
#include "converter/state.h"
#include "runtime/program.h"

int main(int argc, char** argv) {
  converter::setCommandTailFromArguments(argc, argv);
  return rt::runProgram(converter::converterMain, converter::resetConverterState);
}
