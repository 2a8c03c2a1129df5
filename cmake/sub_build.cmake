# A target that the host compiler does not build (the Windows viewer, and
# any other program for a machine of its own) is a project of its own,
# configured with its toolchain file into a folder of the build and built
# with every build:
#
#   lst_sub_build(<name> SOURCE_DIR <folder> TOOLCHAIN <toolchain file>
#                 [BYPRODUCTS <files the sub-build makes>...]
#                 [ARGS <more -D arguments>...])
#
# adds the target <name>, builds into <build>/<name>/ and sets the global
# property LST_SUB_BUILD_<name> to that folder, where the main project's
# rules and tests find the programs (list them in BYPRODUCTS so that rules
# may depend on them; a whole path is taken as it is, for a program the
# sub-build writes into the main build's bin/). The sub-build gets the main
# project's folder as LST_SOURCE_DIR and its warnings choice as LST_WERROR;
# nothing else of the host's flags, build type or options reaches it.

include(ExternalProject)

function(lst_sub_build name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "SOURCE_DIR;TOOLCHAIN" "BYPRODUCTS;ARGS")
  set(folder ${CMAKE_BINARY_DIR}/${name})
  set(byproducts)
  foreach(file ${arg_BYPRODUCTS})
    if(IS_ABSOLUTE ${file})
      list(APPEND byproducts ${file})
    else()
      list(APPEND byproducts ${folder}/${file})
    endif()
  endforeach()
  ExternalProject_Add(${name}
    SOURCE_DIR ${arg_SOURCE_DIR}
    BINARY_DIR ${folder}
    # Its steps' stamps inside its own folder: a build without that folder
    # configures it afresh.
    STAMP_DIR ${folder}/stamp
    TMP_DIR ${folder}/tmp
    CMAKE_ARGS -DCMAKE_TOOLCHAIN_FILE=${arg_TOOLCHAIN}
               -DCMAKE_BUILD_TYPE= -DLST_SOURCE_DIR=${CMAKE_SOURCE_DIR} -DLST_WERROR=${LST_WERROR}
               ${arg_ARGS}
    BUILD_ALWAYS ON
    INSTALL_COMMAND ""
    BUILD_BYPRODUCTS ${byproducts})
  set_property(GLOBAL PROPERTY LST_SUB_BUILD_${name} ${folder})
endfunction()
