# The toolchain of the DOS programs (platform/dos/CMakeLists.txt): the
# system's g++ and GNU binutils, emitting real-mode code for a 386 without
# a coprocessor. The machine has no operating system library: the programs
# bring their own start-up, headers and helpers, so nothing is taken from
# the build machine's library or header folders.
#
# cmake/dos_programs.cmake reads the tool names below to see, before the
# project is configured, whether this machine can build it.
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR i386)

set(LST_DOS_CXX g++)
# The real assembler, which scripts/dos_as.py runs for the converter.
set(LST_DOS_AS as)
set(LST_DOS_LD ld)
set(LST_DOS_OBJCOPY objcopy)
set(LST_DOS_OBJDUMP objdump)
set(LST_DOS_NM nm)
# Reads the link-time optimisation objects too.
set(LST_DOS_GCC_NM gcc-nm)

set(CMAKE_CXX_COMPILER ${LST_DOS_CXX})
set(CMAKE_ASM_COMPILER ${LST_DOS_CXX})

# The machine: real-mode code for a 386 (32-bit operations with prefixes),
# arguments in registers, no coprocessor (any floating point left fails the
# link), no position independence, no unwind tables, no stack checks.
set(LST_DOS_MACHINE_FLAGS
  -m16 -march=i386 -mno-80387 -mregparm=3 -mpreferred-stack-boundary=2
  -ffreestanding -fno-pie -fno-pic -fcf-protection=none -fno-stack-protector
  -fno-asynchronous-unwind-tables -fno-unwind-tables -fomit-frame-pointer)
list(JOIN LST_DOS_MACHINE_FLAGS " " lst_dos_machine_flags)
set(CMAKE_CXX_FLAGS_INIT "${lst_dos_machine_flags}")
set(CMAKE_ASM_FLAGS_INIT "${lst_dos_machine_flags}")

# A program for this machine links only with its own link script, so the
# compiler checks build a library instead.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)

# Programs from the build machine; libraries, headers and packages from a
# root that holds none, so no find_* call picks up the host's.
set(CMAKE_FIND_ROOT_PATH ${CMAKE_CURRENT_LIST_DIR}/dos-i386-has-no-libraries)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
