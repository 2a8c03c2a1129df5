# What configuring says about a machine that cannot build the DOS programs
# (cmake/dos_toolchain_check.cmake), over a table of toolchain files: the
# real one, and copies of it naming a missing tool or a g++ that refuses
# the machine's flags. Run by ctest as
# `cmake -DLST_SOURCE_DIR=<source> -DWORK=<scratch folder> -P tests/dos_toolchain_check_test.cmake`.
cmake_policy(VERSION 3.20)
include(${LST_SOURCE_DIR}/cmake/dos_toolchain_check.cmake)
set(real ${LST_SOURCE_DIR}/cmake/toolchains/dos-i386.cmake)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

# A compiler that is there but knows no 16-bit code.
set(refusing ${WORK}/g++-without-m16)
file(WRITE ${WORK}/refusing.in "#!/bin/sh\necho \"unrecognized command-line option '-m16'\" >&2\nexit 1\n")
file(COPY ${WORK}/refusing.in DESTINATION ${WORK}/bin FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
file(RENAME ${WORK}/bin/refusing.in ${refusing})

# <case>|<settings after the real file's>|<what the reason must hold, empty: none>
set(cases
  "the real toolchain||"
  "no compiler|set(LST_DOS_CXX lst-no-such-g++)|^lst-no-such-g\\+\\+ is missing"
  "no linker|set(LST_DOS_LD lst-no-such-ld)|^lst-no-such-ld is missing"
  "no objcopy|set(LST_DOS_OBJCOPY lst-no-such-objcopy)|^lst-no-such-objcopy is missing"
  "no nm for the LTO objects|set(LST_DOS_GCC_NM lst-no-such-gcc-nm)|^lst-no-such-gcc-nm is missing"
  "a compiler without -m16|set(LST_DOS_CXX ${refusing})|does not compile for the machine's flags -m16.*unrecognized command-line option '-m16'")
set(failures)
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 name)
  list(GET fields 1 settings)
  list(GET fields 2 expected)
  set(toolchain ${WORK}/toolchain.cmake)
  file(WRITE ${toolchain} "include(${real})\n${settings}\n")
  lst_dos_toolchain_missing(reason ${toolchain} ${WORK})
  if(expected STREQUAL "")
    if(NOT reason STREQUAL "")
      list(APPEND failures "${name}: refused (${reason})")
    endif()
  elseif(NOT reason MATCHES "${expected}")
    list(APPEND failures "${name}: the reason \"${reason}\" does not match \"${expected}\"")
  endif()
endforeach()
if(failures)
  list(JOIN failures "\n" failures)
  message(FATAL_ERROR "${failures}")
endif()
