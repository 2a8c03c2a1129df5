# The DOS viewer programs bin/dos/LSTWRAP.OVL (English) and LSTWRAP.OV2
# (Dutch): real 16-bit MZ programs for a 386 or later, no coprocessor
# needed, from the same viewer and runtime sources as the Linux ones, with
# the DOS side of the platform layer (platform/dos/) beneath them.
#
# Only g++ and binutils are used. g++ emits real-mode code with -m16; there
# is no C or C++ library for that target, so platform/dos brings the few
# headers the sources include, the start-up code, the memory functions,
# 64-bit division and setjmp/longjmp. The program is linked to ELF with
# platform/dos/viewer.ld, which writes the MZ header from symbols and
# refuses a program that does not fit one 64 KB segment or 39999 bytes,
# and then copied out with objcopy -O binary (linking straight to a flat
# file would silently drop --gc-sections). The copied file is then packed
# as DOS executable packers do (scripts/dos_pack.py): the image compressed,
# with a small unpacker at the entry (platform/dos/support/unpack.S) that
# restores it in place before the normal start-up runs. The file is kept
# unpacked where packing would not make it smaller.
#
# Included from viewer/CMakeLists.txt; uses LST_VIEWER_SOURCES and
# LST_RUNTIME_CORE_SOURCES (the runtime without its hosted pieces), and the side lists of cmake/platform_sides.cmake.
#
#   lst_add_dos_viewer(<target> <en|nl> [<output path>] [MAIN <source>] [SOURCES <extra sources...>]
#                      [COUNT_VIDEO])
#
# builds <target>: the program of that edition at <output path> (default
# bin/dos/LSTWRAP.OVL or LSTWRAP.OV2), with any extra sources linked in
# (a test build's hook) and MAIN in place of viewer/main.cpp; COUNT_VIDEO
# takes the screen side that counts its video memory writes. It may be
# called from any folder. The linked ELF and the unpacked program stay
# beside it in dos/ of the build folder as <target>.elf and
# <target>.unpacked, for the checks (tests/dos_program.cmake); <target> is
# the packed file's target, <target>_link the link's.

if(LST_SANITIZE OR NOT LST_DOS_VIEWERS)
  return()
endif()
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  message(FATAL_ERROR "The DOS viewer programs need g++; configure with -DLST_DOS_VIEWERS=OFF to skip them")
endif()
enable_language(ASM)
find_program(LST_OBJCOPY NAMES objcopy REQUIRED)
find_program(LST_DOS_LD NAMES ld REQUIRED)
find_package(Python3 REQUIRED COMPONENTS Interpreter)

set(lst_dos_dir ${CMAKE_SOURCE_DIR}/platform/dos)

# Real-mode code for a 386: 32-bit operations with prefixes, arguments in
# registers, no coprocessor (any floating point left would fail the link).
set(LST_DOS_MACHINE_FLAGS
  -m16 -march=i386 -mno-80387 -mregparm=3 -mpreferred-stack-boundary=2
  -ffreestanding -fno-pie -fno-pic -fcf-protection=none -fno-stack-protector
  -fno-asynchronous-unwind-tables -fno-unwind-tables -fomit-frame-pointer)
set(LST_DOS_COMPILE_FLAGS
  ${LST_DOS_MACHINE_FLAGS} -nostdinc -Oz
  -fno-exceptions -fno-rtti -fno-threadsafe-statics
  -ffunction-sections -fdata-sections -fno-ident
  # Smaller here: jump tables of 32-bit entries, loop rewrites, arrays
  # aligned to 32 bytes.
  -fno-jump-tables -fno-tree-loop-optimize -malign-data=abi)

# The DOS side and what it shares with the others (cmake/platform_sides.cmake).
lst_side_sources(LST_DOS_SIDE_SOURCES ${LST_DOS_VIEWER_SIDES})
lst_machine_sizes_dir(lst_dos_machine_sizes_dir ${LST_DOS_VIEWER_SIDES})
set(lst_dos_includes ${LST_FREESTANDING_DIR}/include ${lst_dos_machine_sizes_dir})

# Helpers the compiler calls on its own: outside link-time optimisation, so
# those calls still find them; the start-up code and the jump in assembly.
add_library(lst_dos_support OBJECT
  ${lst_dos_dir}/support/start.S ${lst_dos_dir}/support/jump.S
  ${LST_FREESTANDING_DIR}/memory.cpp ${lst_dos_dir}/support/divide.cpp)
target_compile_options(lst_dos_support PRIVATE ${LST_DOS_COMPILE_FLAGS} -fno-lto -fno-builtin)
target_include_directories(lst_dos_support BEFORE PRIVATE ${lst_dos_includes})

# The unpacker, a flat binary linked at 0: the packer places it after the
# packed image and fills in its first words.
set(lst_dos_unpacker ${CMAKE_BINARY_DIR}/dos/unpack.bin)
add_custom_command(OUTPUT ${lst_dos_unpacker}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/dos
  COMMAND ${CMAKE_CXX_COMPILER} -m32 -c -x assembler-with-cpp -o ${CMAKE_BINARY_DIR}/dos/unpack.o
          ${lst_dos_dir}/support/unpack.S
  COMMAND ${LST_DOS_LD} -m elf_i386 -Ttext 0 --oformat binary -e _start -o ${lst_dos_unpacker}
          ${CMAKE_BINARY_DIR}/dos/unpack.o
  DEPENDS ${lst_dos_dir}/support/unpack.S
  COMMENT "DOS viewer unpacker"
  VERBATIM)
add_custom_target(lst_dos_unpacker DEPENDS ${lst_dos_unpacker})
set_property(GLOBAL PROPERTY LST_DOS_UNPACKER ${lst_dos_unpacker})
set_property(GLOBAL PROPERTY LST_DOS_PYTHON ${Python3_EXECUTABLE})

# The screen side apart from the rest: a test build takes it compiled to
# count what it writes to video memory (platform/dos/video_count.h).
set(lst_dos_display ${lst_dos_dir}/display.cpp)
set(lst_dos_side_but_display ${LST_DOS_SIDE_SOURCES})
list(REMOVE_ITEM lst_dos_side_but_display ${lst_dos_display})
add_library(lst_dos_display OBJECT ${lst_dos_display})
add_library(lst_dos_display_counted OBJECT ${lst_dos_display})
target_compile_definitions(lst_dos_display_counted PRIVATE LST_DOS_COUNT_VIDEO)

# The viewer, runtime and DOS side, shared by both editions and test builds.
add_library(lst_dos_common OBJECT ${LST_VIEWER_SOURCES} ${LST_RUNTIME_CORE_SOURCES} ${lst_dos_side_but_display})
foreach(library lst_dos_common lst_dos_display lst_dos_display_counted)
  target_compile_options(${library} PRIVATE ${LST_DOS_COMPILE_FLAGS} -flto)
  target_include_directories(${library} BEFORE PRIVATE ${lst_dos_includes})
endforeach()

# What the function needs, wherever it is called from.
set_property(GLOBAL PROPERTY LST_DOS_COMPILE_FLAGS ${LST_DOS_COMPILE_FLAGS})
set_property(GLOBAL PROPERTY LST_DOS_INCLUDES ${lst_dos_includes})

function(lst_add_dos_viewer target edition)
  cmake_parse_arguments(PARSE_ARGV 2 arg "COUNT_VIDEO" "MAIN" "SOURCES")
  set(display lst_dos_display)
  if(arg_COUNT_VIDEO)
    set(display lst_dos_display_counted)
  endif()
  set(output ${arg_UNPARSED_ARGUMENTS})
  set(lst_dos_dir ${CMAKE_SOURCE_DIR}/platform/dos)
  get_property(LST_DOS_COMPILE_FLAGS GLOBAL PROPERTY LST_DOS_COMPILE_FLAGS)
  get_property(lst_dos_includes GLOBAL PROPERTY LST_DOS_INCLUDES)
  get_property(lst_dos_unpacker GLOBAL PROPERTY LST_DOS_UNPACKER)
  get_property(lst_dos_python GLOBAL PROPERTY LST_DOS_PYTHON)
  if(NOT arg_MAIN)
    set(arg_MAIN ${CMAKE_SOURCE_DIR}/viewer/main.cpp)
  endif()
  if(NOT output)
    if(edition STREQUAL "en")
      set(output ${CMAKE_BINARY_DIR}/bin/dos/LSTWRAP.OVL)
    else()
      set(output ${CMAKE_BINARY_DIR}/bin/dos/LSTWRAP.OV2)
    endif()
  endif()
  set(elf ${CMAKE_BINARY_DIR}/dos/${target}.elf)
  set(unpacked ${CMAKE_BINARY_DIR}/dos/${target}.unpacked)
  set(link ${target}_link)

  add_executable(${link}
    ${arg_MAIN} ${CMAKE_SOURCE_DIR}/viewer/messages_${edition}.cpp ${arg_SOURCES}
    $<TARGET_OBJECTS:lst_dos_common> $<TARGET_OBJECTS:${display}> $<TARGET_OBJECTS:lst_dos_support>)
  target_compile_options(${link} PRIVATE ${LST_DOS_COMPILE_FLAGS} -flto)
  target_include_directories(${link} BEFORE PRIVATE ${lst_dos_includes})
  target_link_options(${link} PRIVATE
    ${LST_DOS_COMPILE_FLAGS} -flto -nostdlib -static -no-pie
    -Wl,-m,elf_i386 -Wl,-T,${lst_dos_dir}/viewer.ld -Wl,--gc-sections -Wl,--build-id=none -Wl,-z,norelro
    -Wl,-z,noexecstack -Wl,--no-warn-rwx-segments)
  set_target_properties(${link} PROPERTIES
    OUTPUT_NAME ${target} SUFFIX ".elf"
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/dos
    LINK_DEPENDS ${lst_dos_dir}/viewer.ld)
  add_custom_command(TARGET ${link} POST_BUILD
    COMMAND ${LST_OBJCOPY} -O binary ${elf} ${unpacked}
    VERBATIM)
  get_filename_component(output_dir ${output} DIRECTORY)
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${output_dir}
    COMMAND ${lst_dos_python} ${CMAKE_SOURCE_DIR}/scripts/dos_pack.py ${unpacked} ${lst_dos_unpacker} ${output}
    DEPENDS ${link} ${lst_dos_unpacker} ${CMAKE_SOURCE_DIR}/scripts/dos_pack.py
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${output})
  # The unpacker is made in this file's folder; a target orders it first.
  add_dependencies(${target} lst_dos_unpacker)
  set_property(TARGET ${target} PROPERTY LST_DOS_PROGRAM ${output})
endfunction()
