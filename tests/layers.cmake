# The programs call the runtime, never the platform: no source in viewer/,
# converter/, lstwrap/ or layout/ includes a header of platform/ (run by ctest as
# `cmake -DLST_SOURCE_DIR=... -P tests/layers.cmake`).
file(GLOB_RECURSE sources
  ${LST_SOURCE_DIR}/viewer/*.cpp ${LST_SOURCE_DIR}/viewer/*.h
  ${LST_SOURCE_DIR}/converter/*.cpp ${LST_SOURCE_DIR}/converter/*.h
  ${LST_SOURCE_DIR}/lstwrap/*.cpp ${LST_SOURCE_DIR}/lstwrap/*.h
  ${LST_SOURCE_DIR}/layout/*.h)
set(offenders)
foreach(source ${sources})
  file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]platform/")
  if(includes)
    list(APPEND offenders "${source}: ${includes}")
  endif()
endforeach()
if(offenders)
  list(JOIN offenders "\n" listed)
  message(FATAL_ERROR "Program sources that include the platform:\n${listed}")
endif()
