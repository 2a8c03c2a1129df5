# What `cmake --install` puts under the prefix, and the Debian package made
# from the same rules (`scripts/package.sh`):
#
#   bin/LSTWRAP, bin/lstwrap                 the converter and the operator's command
#   share/lstwrap/linux/LSTWRAP.OVL|OV2      the Linux viewer files
#   share/lstwrap/dos/LSTWRAP.OVL|OV2        the DOS viewer files, where the build has them
#   share/lstwrap/dos/LSTWRAP.EXE            the converter as a DOS program, where the build has it
#   share/lstwrap/pc/LSTWRAP.OVL|OV2         the pc viewer files (DOS and Windows), likewise
#   share/lstwrap/examples/<style>/          control files with a small list each
#   share/man/man1, man5                     the manual pages, compressed
#   share/doc/lstwrap/                       README with its pictures (docs/screens/), licence,
#                                            Debian's copyright and changelog
#   share/lintian/overrides/lstwrap          why the static Linux viewer files are where they are
#
# An installed lstwrap finds its viewer files from its own place:
# <its folder>/../share/lstwrap/<target>/.
#
# Included last from the top-level CMakeLists.txt, once every target exists.

include(GNUInstallDirs)

set(LST_DATA_DIR ${CMAKE_INSTALL_DATADIR}/lstwrap)
set(LST_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/lstwrap)

install(TARGETS LSTWRAP RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET lstwrap)
  install(TARGETS lstwrap RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

# Viewer files: copied byte for byte into ALLFILES.EXE, never run from here,
# but kept executable like the programs they are.
# The static Linux ones come from a build of their own (cmake/static_viewer.cmake).
get_property(lst_static_viewer_files GLOBAL PROPERTY LST_STATIC_VIEWER_FILES)
if(lst_static_viewer_files)
  install(PROGRAMS ${lst_static_viewer_files} DESTINATION ${LST_DATA_DIR}/linux)
endif()
# The DOS viewer files and the DOS converter come from build steps of their
# own; installed when the build made them, and no empty dos/ folder otherwise
# (lstwrap takes a dos/ folder for DOS viewer files that are there). Linux
# runs no MZ program, so they are plain files here.
install(CODE "
  set(lst_dos_files \"${CMAKE_BINARY_DIR}/bin/dos/LSTWRAP.OVL\" \"${CMAKE_BINARY_DIR}/bin/dos/LSTWRAP.OV2\")
  if(EXISTS \"${CMAKE_BINARY_DIR}/bin/dos/LSTWRAP.OVL\" AND EXISTS \"${CMAKE_BINARY_DIR}/bin/dos/LSTWRAP.OV2\")
    file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${LST_DATA_DIR}/dos\" TYPE FILE FILES \${lst_dos_files})
  endif()
  if(EXISTS \"${CMAKE_BINARY_DIR}/bin/dos/LSTWRAP.EXE\")
    file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${LST_DATA_DIR}/dos\" TYPE FILE
         FILES \"${CMAKE_BINARY_DIR}/bin/dos/LSTWRAP.EXE\")
  endif()")
# The pc viewer files likewise: DOS and Windows programs, plain files here.
install(CODE "
  set(lst_pc_files \"${CMAKE_BINARY_DIR}/bin/pc/LSTWRAP.OVL\" \"${CMAKE_BINARY_DIR}/bin/pc/LSTWRAP.OV2\")
  if(EXISTS \"${CMAKE_BINARY_DIR}/bin/pc/LSTWRAP.OVL\" AND EXISTS \"${CMAKE_BINARY_DIR}/bin/pc/LSTWRAP.OV2\")
    file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${LST_DATA_DIR}/pc\" TYPE FILE FILES \${lst_pc_files})
  endif()")

install(FILES ${CMAKE_SOURCE_DIR}/examples/BOARD.LST ${CMAKE_SOURCE_DIR}/examples/LSTWRAP.CTL
        DESTINATION ${LST_DATA_DIR}/examples/sample)
foreach(style box rules oneline)
  install(DIRECTORY ${CMAKE_SOURCE_DIR}/examples/styles/${style}/
          DESTINATION ${LST_DATA_DIR}/examples/${style})
endforeach()

# Manual pages, compressed as Debian ships them (gzip -n: no name or time
# inside, so the package is the same from one build to the next).
set(LST_MAN_PAGES lstwrap.1 LSTWRAP.1 lstwrap.ctl.5)
set(lst_man_outputs)
foreach(page ${LST_MAN_PAGES})
  set(source ${CMAKE_SOURCE_DIR}/docs/man/${page})
  set(output ${CMAKE_BINARY_DIR}/man/${page}.gz)
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
    COMMAND gzip -9 -n -c ${source} > ${output}
    DEPENDS ${source} VERBATIM)
  list(APPEND lst_man_outputs ${output})
  string(REGEX MATCH "[0-9]$" section ${page})
  install(FILES ${output} DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
endforeach()
add_custom_target(man_pages ALL DEPENDS ${lst_man_outputs})

# The README links its pictures as docs/screens/*.png: they go beside it,
# under the same relative path, so the installed copy shows them too.
install(FILES ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/LICENSE DESTINATION ${LST_DOC_DIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/docs/screens/ DESTINATION ${LST_DOC_DIR}/docs/screens
        FILES_MATCHING PATTERN "*.png")
# Debian's own files (packaging/debian/): the copyright in its
# machine-readable form, the changelog compressed as Debian ships it, and
# the overrides that say why lintian's complaints about the Linux viewer
# files are by design.
install(FILES ${CMAKE_SOURCE_DIR}/packaging/debian/copyright DESTINATION ${LST_DOC_DIR})
set(lst_changelog ${CMAKE_BINARY_DIR}/packaging/changelog.Debian.gz)
add_custom_command(OUTPUT ${lst_changelog}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
  COMMAND gzip -9 -n -c ${CMAKE_SOURCE_DIR}/packaging/debian/changelog > ${lst_changelog}
  DEPENDS ${CMAKE_SOURCE_DIR}/packaging/debian/changelog VERBATIM)
add_custom_target(debian_changelog ALL DEPENDS ${lst_changelog})
install(FILES ${lst_changelog} DESTINATION ${LST_DOC_DIR})
install(FILES ${CMAKE_SOURCE_DIR}/packaging/debian/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME lstwrap)

# --- The Debian package ------------------------------------------------------
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lstwrap)
set(CPACK_PACKAGE_VERSION 2.1a)
set(CPACK_PACKAGE_CONTACT "the LSTWRAP authors <maintainers@lstwrap.example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "turns a bulletin board's all-files list into a self-viewing ALLFILES.EXE")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
"LSTWRAP and lstwrap read a board's all-files list and a control file that
describes its area headings, and write ALLFILES.EXE: a small viewer program
with an index of the areas and the list behind it. A caller runs it and
browses the list area by area in an 80 x 25 colour text screen. Viewer
files for Linux (and for DOS, and DOS and Windows in one file, where built)
in English and Dutch are included.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The programs go into the package without their debug information (the
# build keeps it); the viewer files are installed as files, not targets,
# and stay byte for byte what ALLFILES.EXE starts with.
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
include(CPack)
