# The pc viewer files bin/pc/LSTWRAP.OVL (English) and LSTWRAP.OV2 (Dutch):
# each one file that is the DOS viewer (bin/dos/) and the Windows console
# viewer at once, joined by scripts/pc_join.py. DOS runs the first program,
# Windows the second.
#
# The Windows viewer is a project of its own (platform/windows/), configured
# with the MinGW toolchain file (cmake/toolchains/mingw-i686.cmake) into
# windows/ of the build folder and built with every build. Without the
# cross compiler the pc files are not built, and configuring says so.
#
# Included from viewer/CMakeLists.txt after cmake/dos_programs.cmake. Sets
# the global property LST_PC_VIEWERS when the files are built; the function
#
#   lst_add_pc_viewer(<target> <dos program> <dos target> <windows program> <output>)
#
# joins a DOS viewer program file, which <dos target> makes, with a program
# of the Windows project (the tests join the hooked builds the same way).

if(NOT LST_PC_VIEWERS)
  return()
endif()
if(LST_SANITIZE)
  message(STATUS "The pc viewer files are not built: a sanitizer build leaves them out")
  return()
endif()
get_property(lst_dos_build GLOBAL PROPERTY LST_SUB_BUILD_dos)
if(NOT lst_dos_build)
  message(NOTICE "The pc viewer files are not built: they hold the DOS viewers, which this build leaves out; "
                 "configure with -DLST_PC_VIEWERS=OFF to leave them out too")
  return()
endif()
find_program(LST_MINGW_CXX i686-w64-mingw32-g++)
find_program(LST_MINGW_CC i686-w64-mingw32-gcc)
if(NOT LST_MINGW_CXX OR NOT LST_MINGW_CC)
  # On standard error, which scripts/build.sh shows, unlike the status lines.
  message(NOTICE "The pc viewer files are not built: i686-w64-mingw32-g++ is missing "
                 "(Debian's g++-mingw-w64-i686; scripts/ensure-tools.sh installs it); "
                 "configure with -DLST_PC_VIEWERS=OFF to leave them out")
  return()
endif()

include(${CMAKE_SOURCE_DIR}/cmake/sub_build.cmake)
lst_sub_build(windows SOURCE_DIR ${CMAKE_SOURCE_DIR}/platform/windows
  TOOLCHAIN ${CMAKE_SOURCE_DIR}/cmake/toolchains/mingw-i686.cmake
  BYPRODUCTS LSTWRAP_en.exe LSTWRAP_nl.exe hooked_en.exe hooked_nl.exe)
get_property(lst_windows_build GLOBAL PROPERTY LST_SUB_BUILD_windows)
set_property(GLOBAL PROPERTY LST_PC_VIEWERS ON)
set_property(GLOBAL PROPERTY LST_WINDOWS_BUILD ${lst_windows_build})

find_package(Python3 REQUIRED COMPONENTS Interpreter)
set_property(GLOBAL PROPERTY LST_PC_PYTHON ${Python3_EXECUTABLE})

function(lst_add_pc_viewer target dos_program dos_target windows_program output)
  get_property(python GLOBAL PROPERTY LST_PC_PYTHON)
  get_property(windows_build GLOBAL PROPERTY LST_WINDOWS_BUILD)
  get_filename_component(output_dir ${output} DIRECTORY)
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${output_dir}
    COMMAND ${python} ${CMAKE_SOURCE_DIR}/scripts/pc_join.py ${dos_program} ${windows_build}/${windows_program}
            ${output}
    DEPENDS ${dos_program} ${windows_build}/${windows_program} ${CMAKE_SOURCE_DIR}/scripts/pc_join.py
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${output})
  add_dependencies(${target} ${dos_target} windows)
  set_property(TARGET ${target} PROPERTY LST_PC_PROGRAM ${output})
endfunction()

lst_add_pc_viewer(pc_viewer_en ${CMAKE_BINARY_DIR}/bin/dos/LSTWRAP.OVL dos LSTWRAP_en.exe
                  ${CMAKE_BINARY_DIR}/bin/pc/LSTWRAP.OVL)
lst_add_pc_viewer(pc_viewer_nl ${CMAKE_BINARY_DIR}/bin/dos/LSTWRAP.OV2 dos LSTWRAP_nl.exe
                  ${CMAKE_BINARY_DIR}/bin/pc/LSTWRAP.OV2)
