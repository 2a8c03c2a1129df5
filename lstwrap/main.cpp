// lstwrap: the operator's command for LSTWRAP's conversion, for scripts and
// nightly jobs on Unix; `lstwrap view FILE` shows an ALLFILES.EXE.
#include "lstwrap/run.h"
#include "lstwrap/view_command.h"

int main(int argc, char** argv) {
  if (lstwrap::asksForView(argc, argv)) return lstwrap::runView(argc - 1, argv + 1);
  return lstwrap::runLstwrap(argc, argv);
}
