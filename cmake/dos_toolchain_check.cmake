# lst_dos_toolchain_missing(<variable> <toolchain file> <scratch folder>):
# sets <variable> to why this machine cannot build the DOS programs with
# that toolchain file, or to nothing when it can: every tool the file names
# is found, and its g++ compiles a small source with the machine's flags.
# Finds the tools as the cache entries LST_DOS_<tool>_PATH (CXX, AS, LD,
# OBJCOPY, OBJDUMP, NM, GCC_NM). Used by cmake/dos_programs.cmake before it
# configures the DOS build, and by tests/dos_toolchain_check_test.cmake.
function(lst_dos_toolchain_missing variable toolchain scratch)
  # The toolchain's settings stay inside this function.
  include(${toolchain})
  foreach(tool CXX AS LD OBJCOPY OBJDUMP NM GCC_NM)
    # Looked up afresh: the toolchain file may name another tool by now.
    unset(LST_DOS_${tool}_PATH CACHE)
    find_program(LST_DOS_${tool}_PATH NAMES ${LST_DOS_${tool}})
    if(NOT LST_DOS_${tool}_PATH)
      set(${variable} "${LST_DOS_${tool}} is missing (Debian's g++ and binutils; scripts/ensure-tools.sh installs them)"
          PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(probe ${scratch}/dos_toolchain_probe.cpp)
  file(WRITE ${probe} "int lstDosProbe(int value) { return value * 3; }\n")
  execute_process(COMMAND ${LST_DOS_CXX_PATH} ${LST_DOS_MACHINE_FLAGS} -nostdinc -c ${probe} -o ${probe}.o
                  RESULT_VARIABLE failed OUTPUT_QUIET ERROR_VARIABLE errors)
  if(failed)
    string(STRIP "${errors}" errors)
    set(${variable} "${LST_DOS_CXX_PATH} does not compile for the machine's flags ${LST_DOS_MACHINE_FLAGS} (${errors})"
        PARENT_SCOPE)
    return()
  endif()
  set(${variable} "" PARENT_SCOPE)
endfunction()
