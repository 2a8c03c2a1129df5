# The layers keep to their doors (run by ctest as
# `cmake -DLST_SOURCE_DIR=... -P tests/layers.cmake`):
#   - the programs call the runtime, never the platform: no source in
#     viewer/, converter/, lstwrap/ or layout/ includes a header of platform/;
#   - the runtime calls the face, never a side: no runtime source includes a
#     header of a side folder (platform/<side>/);
#   - only the runtime's hosted pieces (cmake/runtime_sources.cmake) reach
#     the hosted services, so a viewer-only side need not give them;
#   - nothing above the face spells a side: no path separator, null device
#     or terminal sequence in runtime/, converter/ or lstwrap/ outside
#     comments (a face verb gives them).
cmake_policy(SET CMP0007 NEW)
include(${LST_SOURCE_DIR}/cmake/runtime_sources.cmake)
set(offenders)

file(GLOB_RECURSE program_sources
  ${LST_SOURCE_DIR}/viewer/*.cpp ${LST_SOURCE_DIR}/viewer/*.h
  ${LST_SOURCE_DIR}/converter/*.cpp ${LST_SOURCE_DIR}/converter/*.h
  ${LST_SOURCE_DIR}/lstwrap/*.cpp ${LST_SOURCE_DIR}/lstwrap/*.h
  ${LST_SOURCE_DIR}/layout/*.h)
foreach(source ${program_sources})
  file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]platform/")
  if(includes)
    list(APPEND offenders "${source} includes the platform: ${includes}")
  endif()
endforeach()

file(GLOB runtime_sources ${LST_SOURCE_DIR}/runtime/*.cpp ${LST_SOURCE_DIR}/runtime/*.h)
foreach(source ${runtime_sources})
  file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]platform/[a-z_]+/")
  if(includes)
    list(APPEND offenders "${source} includes a side: ${includes}")
  endif()
  get_filename_component(name ${source} NAME)
  list(FIND LST_RUNTIME_HOSTED_NAMES ${name} hosted)
  if(hosted EQUAL -1)
    file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]platform/hosted\\.h")
    if(includes)
      list(APPEND offenders "${source} reaches the hosted services but is no hosted piece: ${includes}")
    endif()
  endif()
endforeach()

# What spells a side: a slash as a character or leading a string, the null
# device, the escape byte that starts a terminal sequence.
# (No square bracket in a pattern: it would join list items.)
set(side_spellings "'/'" "\"/" "/dev/" "\\\\x1b" "\\\\033" "27, '.'")
file(GLOB_RECURSE above_face_sources
  ${LST_SOURCE_DIR}/runtime/*.cpp ${LST_SOURCE_DIR}/runtime/*.h
  ${LST_SOURCE_DIR}/converter/*.cpp ${LST_SOURCE_DIR}/converter/*.h
  ${LST_SOURCE_DIR}/lstwrap/*.cpp ${LST_SOURCE_DIR}/lstwrap/*.h)
foreach(source ${above_face_sources})
  file(STRINGS ${source} lines)
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "(^|[ \t])//.*$" "" code "${line}")
    foreach(spelling ${side_spellings})
      string(REGEX MATCH "${spelling}" found "${code}")
      if(found)
        list(APPEND offenders "${source} spells a side (${found}): ${line}")
      endif()
    endforeach()
  endforeach()
endforeach()

if(offenders)
  list(JOIN offenders "\n" listed)
  message(FATAL_ERROR "Layer rules broken:\n${listed}")
endif()
