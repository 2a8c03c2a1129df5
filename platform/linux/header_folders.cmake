# The header folders the static viewers are compiled with, in place of the
# host's glibc headers: musl's (the C library's declarations, types and
# constants), gcc's own and the header-only parts of the C++ library.
#
#   lst_static_header_folders(<prefix> <compiler> <musl folder>)
#
# sets <prefix>_CXX, <prefix>_CXX_ARCH and <prefix>_GCC to the folders, and
# <prefix>_MISSING to why the viewers cannot be built with that compiler and
# those headers (empty when they can). The main project asks it before it
# configures the static viewers' own project (cmake/static_viewer.cmake),
# so that a build without them says why; that project asks again.

function(lst_static_header_folders prefix compiler musl)
  set(missing)
  execute_process(COMMAND ${compiler} -dumpmachine
                  OUTPUT_VARIABLE machine OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed)
  if(failed OR NOT machine MATCHES "^x86_64-.*linux")
    set(missing "${compiler} is no compiler for x86-64 Linux (it says \"${machine}\")")
  endif()
  if(NOT missing)
    execute_process(COMMAND ${compiler} -print-file-name=include
                    OUTPUT_VARIABLE gcc_include OUTPUT_STRIP_TRAILING_WHITESPACE)
    execute_process(COMMAND ${compiler} -dumpfullversion
                    OUTPUT_VARIABLE version OUTPUT_STRIP_TRAILING_WHITESPACE)
    string(REGEX MATCH "^[0-9]+" major "${version}")
    set(cxx_include /usr/include/c++/${major})
    set(cxx_arch_include /usr/include/${machine}/c++/${major})
    foreach(needed ${musl}/stdlib.h ${musl}/bits/syscall.h)
      if(NOT EXISTS ${needed})
        set(missing "${needed} is missing (musl-tools; scripts/ensure-tools.sh installs it)")
        break()
      endif()
    endforeach()
  endif()
  if(NOT missing)
    foreach(needed ${gcc_include}/stddef.h ${cxx_include}/type_traits ${cxx_arch_include}/bits/c++config.h)
      if(NOT EXISTS ${needed})
        set(missing "${needed} is missing (${compiler}'s own headers)")
        break()
      endif()
    endforeach()
  endif()
  set(${prefix}_CXX ${cxx_include} PARENT_SCOPE)
  set(${prefix}_CXX_ARCH ${cxx_arch_include} PARENT_SCOPE)
  set(${prefix}_GCC ${gcc_include} PARENT_SCOPE)
  set(${prefix}_MISSING "${missing}" PARENT_SCOPE)
endfunction()
