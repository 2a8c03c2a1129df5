# The shipped static Linux viewers bin/LSTWRAP.OVL (English) and LSTWRAP.OV2
# (Dutch): a project of its own (platform/linux/CMakeLists.txt), configured
# with its toolchain file (cmake/toolchains/linux-static-x86_64.cmake) into
# linux/ of the build folder and built with every build, whatever compiler
# and flags the host build has; the two files are copied into bin/. Without
# the toolchain's compiler or musl's headers they are not built, and
# configuring says why.
#
# Included from viewer/CMakeLists.txt. Sets the global properties
# LST_LINUX_BUILD (the project's build folder, with viewer_objects.txt) and
# LST_STATIC_VIEWER_FILES (the two files in bin/), and adds the target
# static_viewers, which makes them.

if(LST_SANITIZE)
  message(STATUS "The static viewer files are not built in a build with the sanitizers")
  return()
endif()
if(NOT LST_STATIC_VIEWERS)
  message(STATUS "The static viewer files are not built: LST_STATIC_VIEWERS is off")
  return()
endif()

set(lst_static_toolchain ${CMAKE_SOURCE_DIR}/cmake/toolchains/linux-static-x86_64.cmake)
# The compiler's name and musl's folder as the toolchain file gives them
# (read in a function, so that nothing else of it reaches this project).
function(lst_read_static_toolchain)
  set(LST_STATIC_CXX "")
  include(${lst_static_toolchain})
  set(lst_static_cxx_name ${LST_STATIC_CXX} PARENT_SCOPE)
  set(lst_static_musl ${LST_MUSL_INCLUDE_DIR} PARENT_SCOPE)
endfunction()
lst_read_static_toolchain()

# The compiler that is checked here is the one the project is given.
find_program(LST_STATIC_CXX ${lst_static_cxx_name})
set(lst_static_missing)
if(NOT LST_STATIC_CXX)
  set(lst_static_missing "${lst_static_cxx_name} is missing (Debian's g++; scripts/ensure-tools.sh installs it)")
else()
  include(${CMAKE_SOURCE_DIR}/platform/linux/header_folders.cmake)
  lst_static_header_folders(lst_static_headers ${LST_STATIC_CXX} ${lst_static_musl})
  set(lst_static_missing "${lst_static_headers_MISSING}")
endif()
if(lst_static_missing)
  # On standard error, which scripts/build.sh shows, unlike the status lines.
  message(NOTICE "The static viewer files are not built: ${lst_static_missing}; "
                 "configure with -DLST_STATIC_VIEWERS=OFF to leave them out")
  return()
endif()

include(${CMAKE_SOURCE_DIR}/cmake/sub_build.cmake)
lst_sub_build(linux SOURCE_DIR ${CMAKE_SOURCE_DIR}/platform/linux TOOLCHAIN ${lst_static_toolchain}
  BYPRODUCTS LSTWRAP.OVL LSTWRAP.OV2
  ARGS -DLST_STATIC_CXX=${LST_STATIC_CXX} -DLST_MUSL_INCLUDE_DIR=${lst_static_musl})
get_property(lst_linux_build GLOBAL PROPERTY LST_SUB_BUILD_linux)
set_property(GLOBAL PROPERTY LST_LINUX_BUILD ${lst_linux_build})

# Into bin/, where the scripts, tests, install rules and the README look.
set(lst_static_files)
foreach(file_name LSTWRAP.OVL LSTWRAP.OV2)
  set(copy ${CMAKE_BINARY_DIR}/bin/${file_name})
  add_custom_command(OUTPUT ${copy}
    COMMAND ${CMAKE_COMMAND} -E copy ${lst_linux_build}/${file_name} ${copy}
    DEPENDS ${lst_linux_build}/${file_name}
    VERBATIM)
  list(APPEND lst_static_files ${copy})
endforeach()
set_property(GLOBAL PROPERTY LST_STATIC_VIEWER_FILES ${lst_static_files})

# An umbrella target for whatever needs the viewer files (the tests).
add_custom_target(static_viewers ALL DEPENDS ${lst_static_files})
add_dependencies(static_viewers linux)
