// lstwrap: the operator's command for LSTWRAP's conversion, for scripts and
// nightly jobs on Unix.
#include "lstwrap/run.h"

int main(int argc, char** argv) { return lstwrap::runLstwrap(argc, argv); }
