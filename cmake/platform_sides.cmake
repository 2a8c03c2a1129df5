# The platform sides each target is built from. The face, the headers in
# platform/, is the same for every target; a side is a folder platform/<side>/
# of sources that meet the face on one kind of machine. A target names its
# sides in a list; the first side of the list that has a machine_sizes.h
# gives the target's machine sizes (platform/limits.h finds it through the
# include path). A new target is a new side folder and a new list here.

# The host: Linux files and process, drawing on a terminal or standard output.
set(LST_HOST_SIDES posix terminal)
# The shipped static viewer programs (cmake/static_viewer.cmake).
set(LST_STATIC_VIEWER_SIDES posix terminal)

# lst_side_sources(<variable> <side>...): the sources of the sides.
function(lst_side_sources variable)
  set(sources)
  foreach(side ${ARGN})
    if(NOT IS_DIRECTORY ${CMAKE_SOURCE_DIR}/platform/${side})
      message(FATAL_ERROR "There is no platform side platform/${side}/")
    endif()
    file(GLOB side_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/platform/${side}/*.cpp)
    list(APPEND sources ${side_sources})
  endforeach()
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
