# Checks one DOS viewer program (run by ctest as a CMake script):
#   cmake -DPROGRAM=<file> -DELF=<linked ELF> -DUNPACKED=<linked program>
#         -DOBJDUMP=<objdump> -P dos_program.cmake
# PROGRAM is the shipped file, packed by scripts/dos_pack.py or kept as
# linked (UNPACKED, copied out of the ELF) where packing would not help.
# - the MZ header of both: signature, pages and bytes in the last page that
#   give the file's size, no relocations, a 32-byte header, minimum = maximum
#   extra memory, CS = SS = the image's own segment, the entry and the stack
#   inside one 64 KB segment above the image; the same stack top in both;
# - the shipped file has at most 39999 bytes (the room before ALLFILES.EXE's
#   index) and is no larger than the linked one;
# - no x87 instruction in the linked code (the ELF; the packed bytes are not
#   instructions): a 386 without a coprocessor runs it.
#   The packed file's unpacking is checked by tests/dos_pack_test.py.

function(fail message)
  message(FATAL_ERROR "${PROGRAM}: ${message}")
endfunction()

# The header and size checks of one file; gives size, memory and sp.
function(check_header PROGRAM)
  file(SIZE ${PROGRAM} size)
  if(size GREATER 39999)
    fail("${size} bytes, more than 39999")
  endif()

  file(READ ${PROGRAM} header LIMIT 32 HEX)
  # The little-endian 16-bit field at byte `offset` of the header.
  function(field variable offset)
    math(EXPR at "${offset} * 2")
    string(SUBSTRING ${header} ${at} 2 low)
    math(EXPR at "${at} + 2")
    string(SUBSTRING ${header} ${at} 2 high)
    math(EXPR value "0x${high}${low}")
    set(${variable} ${value} PARENT_SCOPE)
  endfunction()

  field(signature 0)
  field(last_page 2)
  field(pages 4)
  field(relocations 6)
  field(header_paragraphs 8)
  field(min_extra 10)
  field(max_extra 12)
  field(ss 14)
  field(sp 16)
  field(ip 20)
  field(cs 22)

  if(NOT signature EQUAL 0x5A4D)
    fail("no MZ signature")
  endif()
  math(EXPR expected_pages "(${size} + 511) / 512")
  math(EXPR expected_last "${size} % 512")
  if(NOT pages EQUAL expected_pages OR NOT last_page EQUAL expected_last)
    fail("header gives ${pages} pages, ${last_page} in the last; the file has ${size} bytes")
  endif()
  if(NOT relocations EQUAL 0 OR NOT header_paragraphs EQUAL 2)
    fail("${relocations} relocations, ${header_paragraphs} header paragraphs")
  endif()
  if(NOT min_extra EQUAL max_extra)
    fail("minimum ${min_extra} and maximum ${max_extra} extra paragraphs differ")
  endif()
  if(NOT cs EQUAL 0 OR NOT ss EQUAL 0)
    fail("CS ${cs} and SS ${ss} are not the image's segment")
  endif()
  math(EXPR image "${size} - 32")
  math(EXPR memory "${image} + ${min_extra} * 16")
  if(ip GREATER_EQUAL image)
    fail("entry ${ip} outside the image of ${image} bytes")
  endif()
  if(sp LESS_EQUAL image OR sp GREATER memory OR memory GREATER 65536 OR sp GREATER 0xFFF0)
    fail("stack top ${sp} not between the image (${image}) and the memory asked for (${memory}), in 64 KB")
  endif()
  set(size ${size} PARENT_SCOPE)
  set(memory ${memory} PARENT_SCOPE)
  set(sp ${sp} PARENT_SCOPE)
endfunction()

check_header(${UNPACKED})
set(linked_size ${size})
set(linked_sp ${sp})
check_header(${PROGRAM})
if(size GREATER linked_size)
  fail("${size} bytes, more than the ${linked_size} as linked")
endif()
if(NOT sp EQUAL linked_sp)
  fail("stack top ${sp}, ${linked_sp} as linked")
endif()

execute_process(COMMAND ${OBJDUMP} -d --no-show-raw-insn -m i8086 ${ELF} OUTPUT_VARIABLE listing RESULT_VARIABLE failed)
if(failed)
  fail("objdump could not read ${ELF}")
endif()
string(REGEX MATCHALL ":\t(f[a-z0-9]+|wait)[ \n][^\n]*" x87 "${listing}")
list(FILTER x87 EXCLUDE REGEX "^:\tfs[ \n]")
list(LENGTH x87 count)
if(count GREATER 0)
  list(GET x87 0 first)
  fail("${count} x87 instructions, the first:${first}")
endif()
message(STATUS "${PROGRAM}: ${size} bytes (${linked_size} as linked), ${memory} bytes of memory, no x87 instruction")
