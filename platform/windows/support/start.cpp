// Program start of the Windows viewer: the entry the PE header names. There
// is no C library to run first; module-level constructors are refused by
// the link script, so main is all there is to run.
#include "platform/os_process.h"

int main();

extern "C" {

// g++ calls this at the top of main for a C library's constructors.
void __main() {}

[[noreturn]] void lstWindowsStart() { platform::process::exitProcess(main()); }

}  // extern "C"
