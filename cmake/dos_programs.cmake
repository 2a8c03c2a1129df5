# The DOS programs: the viewers bin/dos/LSTWRAP.OVL (English) and
# LSTWRAP.OV2 (Dutch), the converter bin/dos/LSTWRAP.EXE, and their test
# builds. They are a project of their own (platform/dos/CMakeLists.txt),
# configured with the DOS toolchain file (cmake/toolchains/dos-i386.cmake)
# into dos/ of the build folder and built with every build, whatever
# compiler builds the host programs.
#
# Built when LST_DOS_VIEWERS is on, outside the sanitizer builds. Where the
# toolchain's g++ cannot compile for -m16, or a tool it needs is missing,
# configuring says why and goes on without them. Sets the global property
# LST_SUB_BUILD_dos to the DOS build's folder when they are built, and the
# cache entries LST_DOS_OBJDUMP_PATH, LST_DOS_NM_PATH and LST_DOS_GCC_NM_PATH
# (the DOS toolchain's) and Python3_EXECUTABLE for the checks of the tests.

if(NOT LST_DOS_VIEWERS)
  return()
endif()
if(LST_SANITIZE)
  message(STATUS "The DOS programs are not built: a sanitizer build leaves them out")
  return()
endif()

include(${CMAKE_SOURCE_DIR}/cmake/dos_toolchain_check.cmake)
lst_dos_toolchain_missing(lst_dos_missing ${CMAKE_SOURCE_DIR}/cmake/toolchains/dos-i386.cmake
                          ${CMAKE_BINARY_DIR}/CMakeFiles)
find_package(Python3 COMPONENTS Interpreter)
if(NOT lst_dos_missing AND NOT Python3_Interpreter_FOUND)
  set(lst_dos_missing "python3 is missing, which packs the viewers and runs the converter's assembler step")
endif()
if(lst_dos_missing)
  # On standard error, which scripts/build.sh shows, unlike the status lines.
  message(NOTICE "The DOS programs are not built: ${lst_dos_missing}; "
                 "configure with -DLST_DOS_VIEWERS=OFF to leave them out")
  return()
endif()

include(${CMAKE_SOURCE_DIR}/cmake/sub_build.cmake)
set(lst_dos_bin ${CMAKE_BINARY_DIR}/bin/dos)
lst_sub_build(dos SOURCE_DIR ${CMAKE_SOURCE_DIR}/platform/dos
  TOOLCHAIN ${CMAKE_SOURCE_DIR}/cmake/toolchains/dos-i386.cmake
  BYPRODUCTS ${lst_dos_bin}/LSTWRAP.OVL ${lst_dos_bin}/LSTWRAP.OV2 ${lst_dos_bin}/LSTWRAP.EXE
             ${lst_dos_bin}/test/LSTWRAP.OVL ${lst_dos_bin}/test/LSTWRAP.OV2 ${lst_dos_bin}/test/LSTWRAP.EXE
             half_stack/LSTWRAP.EXE
  ARGS -DLST_DOS_BIN_DIR=${lst_dos_bin} -DPython3_EXECUTABLE=${Python3_EXECUTABLE})
