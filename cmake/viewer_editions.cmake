# lst_add_viewer_editions(<prefix> <runtime library>): the libraries
# <prefix>_en and <prefix>_nl, each the viewer's sources with one edition's
# texts and viewer/edition_entry.cpp, for a program that links both editions
# (lstwrap's `view`, and its fuzz target on the memory side). Each copy is
# compiled with the namespace `viewer` renamed to viewer_<edition>, so the
# two copies' equal names stay apart; viewer/edition_entry.h explains it.
function(lst_add_viewer_editions prefix runtime)
  set(index 0)
  foreach(edition en nl)
    set(target ${prefix}_${edition})
    add_library(${target} STATIC ${LST_VIEWER_SOURCES}
      ${CMAKE_SOURCE_DIR}/viewer/messages_${edition}.cpp
      ${CMAKE_SOURCE_DIR}/viewer/edition_entry.cpp)
    target_compile_definitions(${target} PRIVATE viewer=viewer_${edition} LST_VIEWER_EDITION=${index})
    target_compile_options(${target} PRIVATE ${LST_PROGRAM_FLAGS})
    target_link_libraries(${target} PUBLIC ${runtime})
    math(EXPR index "${index} + 1")
  endforeach()
endfunction()
