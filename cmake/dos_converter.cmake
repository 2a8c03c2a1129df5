# The DOS converter bin/dos/LSTWRAP.EXE: a real 16-bit MZ program for a 386
# or later, no coprocessor needed, from the same converter and runtime
# sources as the Linux LSTWRAP, with the DOS side of the platform layer
# beneath them (platform/dos/, and platform/dos/hosted/ for what the
# converter needs beyond the viewer: Ctrl-C and Ctrl-Break ending a run,
# keys from a redirected standard input, the standard streams, the command
# tail from the program segment prefix, data past 64 KB).
#
# Compiled with the DOS viewer's flags (cmake/dos_viewer.cmake, which must
# be included first) and linked with platform/dos/hosted/converter.ld; not
# packed, as its size is bound by no region of ALLFILES.EXE. The linked ELF
# stays in dos/ of the build folder as dos_converter.elf for the checks.

get_property(lst_dos_compile_flags GLOBAL PROPERTY LST_DOS_COMPILE_FLAGS)
if(NOT lst_dos_compile_flags)
  return()
endif()

enable_language(ASM)
set(lst_dos_dir ${CMAKE_SOURCE_DIR}/platform/dos)
set(lst_dos_hosted_dir ${lst_dos_dir}/hosted)

lst_side_sources(lst_dos_converter_side_sources ${LST_DOS_CONVERTER_SIDES})
lst_machine_sizes_dir(lst_dos_converter_sizes_dir ${LST_DOS_CONVERTER_SIDES})
# Redirected standard input is read as a terminal's bytes, by the terminal
# side's key decoder.
set(lst_dos_converter_decoder ${CMAKE_SOURCE_DIR}/platform/terminal/key_decoder.cpp)

set(lst_dos_converter_includes ${LST_FREESTANDING_DIR}/include ${lst_dos_converter_sizes_dir})
# The data runs past 64 KB, but in code for 16-bit mode the assembler gives
# an address made of a symbol alone only 16 bits: scripts/dos_as.py, found
# by the compiler's driver as `as` in the folder -B names, prefixes those
# instructions (and the string instructions) with addr32 before the real
# assembler runs. Link-time optimisation assembles through it too.
find_program(LST_REAL_AS NAMES as REQUIRED)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(lst_dos_as_dir ${CMAKE_BINARY_DIR}/dos/as32)
file(MAKE_DIRECTORY ${lst_dos_as_dir})
file(CONFIGURE OUTPUT ${lst_dos_as_dir}/as.in CONTENT
  "#!/bin/sh\nexec \"${Python3_EXECUTABLE}\" \"${CMAKE_SOURCE_DIR}/scripts/dos_as.py\" \"${LST_REAL_AS}\" \"$@\"\n")
file(COPY ${lst_dos_as_dir}/as.in DESTINATION ${lst_dos_as_dir}/bin
  FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
file(RENAME ${lst_dos_as_dir}/bin/as.in ${lst_dos_as_dir}/bin/as)
set(lst_dos_converter_flags ${lst_dos_compile_flags} -B${lst_dos_as_dir}/bin/)

add_library(lst_dos_converter_support OBJECT
  ${lst_dos_hosted_dir}/start.S ${lst_dos_dir}/support/jump.S
  ${LST_FREESTANDING_DIR}/memory.cpp ${lst_dos_dir}/support/divide.cpp ${lst_dos_dir}/support/int_to_double.cpp)
target_compile_options(lst_dos_converter_support PRIVATE ${lst_dos_converter_flags} -fno-lto -fno-builtin)
target_include_directories(lst_dos_converter_support BEFORE PRIVATE ${lst_dos_converter_includes})

# Links the converter as <name>_link into dos/<name>.elf and copies it out
# to `exe`; MAIN <source> puts a test build's hook in place of
# converter/main.cpp; further arguments go to the linker (before the
# link script, which reads what they define).
function(lst_dos_converter_program name exe)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "MAIN" "")
  set(main ${CMAKE_SOURCE_DIR}/converter/main.cpp)
  if(arg_MAIN)
    set(main ${arg_MAIN})
  endif()
  add_executable(${name}_link
    ${main} ${LST_CONVERTER_SOURCES} ${LST_RUNTIME_SOURCES}
    ${lst_dos_converter_side_sources} ${lst_dos_converter_decoder}
    $<TARGET_OBJECTS:lst_dos_converter_support>)
  target_compile_options(${name}_link PRIVATE ${lst_dos_converter_flags} -flto)
  target_include_directories(${name}_link BEFORE PRIVATE ${lst_dos_converter_includes})
  target_link_options(${name}_link PRIVATE
    ${lst_dos_converter_flags} -flto -nostdlib -static -no-pie ${arg_UNPARSED_ARGUMENTS}
    -Wl,-m,elf_i386 -Wl,-T,${lst_dos_hosted_dir}/converter.ld -Wl,--gc-sections -Wl,--build-id=none
    -Wl,-z,norelro -Wl,-z,noexecstack -Wl,--no-warn-rwx-segments)
  set_target_properties(${name}_link PROPERTIES
    OUTPUT_NAME ${name} SUFFIX ".elf"
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/dos
    LINK_DEPENDS ${lst_dos_hosted_dir}/converter.ld)
  get_filename_component(exe_dir ${exe} DIRECTORY)
  add_custom_command(OUTPUT ${exe}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${exe_dir}
    COMMAND ${LST_OBJCOPY} -O binary ${CMAKE_BINARY_DIR}/dos/${name}.elf ${exe}
    DEPENDS ${name}_link
    VERBATIM)
endfunction()

set(lst_dos_converter_elf ${CMAKE_BINARY_DIR}/dos/dos_converter.elf)
set(lst_dos_converter_exe ${CMAKE_BINARY_DIR}/bin/dos/LSTWRAP.EXE)
lst_dos_converter_program(dos_converter ${lst_dos_converter_exe})
add_custom_target(dos_converter ALL DEPENDS ${lst_dos_converter_exe})
# For the tests: the same program with half the stack's room (converter.ld),
# so that a stack grown near its end fails the tests before it overwrites
# the data of the real one.
set(lst_dos_converter_half_stack_exe ${CMAKE_BINARY_DIR}/dos/half_stack/LSTWRAP.EXE)
lst_dos_converter_program(dos_converter_half_stack ${lst_dos_converter_half_stack_exe} -Wl,--defsym,LST_STACK_BYTES=4096)
add_custom_target(dos_converter_half_stack ALL DEPENDS ${lst_dos_converter_half_stack_exe})
set_property(TARGET dos_converter PROPERTY LST_DOS_PROGRAM ${lst_dos_converter_exe})
