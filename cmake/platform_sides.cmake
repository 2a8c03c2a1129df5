# The platform sides each target is built from. The face, the headers in
# platform/, is the same for every target; a side is a folder platform/<side>/
# of sources that meet the face on one kind of machine. A target names its
# sides in a list; the first side of the list that has a machine_sizes.h
# gives the target's machine sizes (platform/limits.h finds it through the
# include path). A new target is a new side folder and a new list here.

# `shared` holds the rules every file side keeps alike (name patterns) and,
# header only, the tables the DOS and Windows sides share (code page 437,
# DOS error codes). Its freestanding/ folder is no side of its own: the C++
# headers and memory functions a target without a C library builds with.
set(LST_FREESTANDING_DIR ${CMAKE_SOURCE_DIR}/platform/shared/freestanding)
# The host: Linux files and process, drawing on a terminal or standard output.
set(LST_HOST_SIDES posix terminal shared)
# The shipped static viewer programs (cmake/static_viewer.cmake).
set(LST_STATIC_VIEWER_SIDES linux posix terminal shared)
# The DOS viewer programs (cmake/dos_viewer.cmake).
set(LST_DOS_VIEWER_SIDES dos shared)
# The DOS converter LSTWRAP.EXE (cmake/dos_converter.cmake): the DOS side
# with its part for the converter first (its machine sizes, keyboard and
# process stand in for the viewer's).
set(LST_DOS_CONVERTER_SIDES dos/hosted dos shared)
# The Windows console viewer, the second program of the pc viewer files
# (platform/windows/CMakeLists.txt).
set(LST_WINDOWS_VIEWER_SIDES windows shared)
# The fuzz targets (tests/fuzz/): files held in memory, the rest as on the host.
set(LST_FUZZ_SIDES memory posix terminal shared)

# lst_side_sources(<variable> <side>...): the sources of the sides. A side
# that stands in for part of another has a replaces.cmake setting
# LST_SIDE_REPLACES to those sources (<side>/<file>); they are left out.
function(lst_side_sources variable)
  set(sources)
  set(replaced)
  foreach(side ${ARGN})
    if(NOT IS_DIRECTORY ${CMAKE_SOURCE_DIR}/platform/${side})
      message(FATAL_ERROR "There is no platform side platform/${side}/")
    endif()
    file(GLOB side_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/platform/${side}/*.cpp)
    list(APPEND sources ${side_sources})
    if(EXISTS ${CMAKE_SOURCE_DIR}/platform/${side}/replaces.cmake)
      set(LST_SIDE_REPLACES)
      include(${CMAKE_SOURCE_DIR}/platform/${side}/replaces.cmake)
      foreach(source ${LST_SIDE_REPLACES})
        list(APPEND replaced ${CMAKE_SOURCE_DIR}/platform/${source})
      endforeach()
    endif()
  endforeach()
  if(replaced)
    list(REMOVE_ITEM sources ${replaced})
  endif()
  set(${variable} ${sources} PARENT_SCOPE)
endfunction()

# lst_machine_sizes_dir(<variable> <side>...): the folder whose
# machine_sizes.h the target uses.
function(lst_machine_sizes_dir variable)
  foreach(side ${ARGN})
    if(EXISTS ${CMAKE_SOURCE_DIR}/platform/${side}/machine_sizes.h)
      set(${variable} ${CMAKE_SOURCE_DIR}/platform/${side} PARENT_SCOPE)
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "None of the sides ${ARGN} gives machine_sizes.h")
endfunction()
