/* LSTWRAP.EXE, the converter as a DOS MZ program. Linked to ELF (so
   --gc-sections works) and then copied out as a flat file with objcopy -O
   binary.

   The file is the 32-byte MZ header followed by the load image: code,
   constant data and data at offset 0 of the program's segment. After the
   image come the stack and then the zero-filled data, which may run past
   64 KB (start.S lifts the segment limits). Code, data and stack must lie
   in the first 64 KB: IP and SP are 16-bit, and DOS and the BIOS are given
   near addresses of the handlers and the data. The header asks for at
   least the stack's memory, at most all there is; start.S checks that the
   block holds __program_paragraphs and cuts it to that. */
OUTPUT_FORMAT("elf32-i386")
OUTPUT_ARCH(i386)
ENTRY(_start)

/* The stack lies right above the data, so a stack that outgrows its room
   overwrites the data and the constants unseen. The tests link a second
   LSTWRAP.EXE with half the room (LST_STACK_BYTES) and run it on every case:
   the converter's deepest calls must stay within half of it. */
STACK_BYTES = DEFINED(LST_STACK_BYTES) ? LST_STACK_BYTES : 8192;
HEADER_BYTES = 32;

SECTIONS
{
  .mzheader 0x200000 : AT(0)
  {
    SHORT(0x5A4D)                                   /* "MZ" */
    SHORT(__file_bytes % 512)                       /* bytes in the last page */
    SHORT((__file_bytes + 511) / 512)               /* pages of 512 bytes */
    SHORT(0)                                        /* relocations: none */
    SHORT(HEADER_BYTES / 16)                        /* header paragraphs */
    SHORT(__extra_paragraphs)                       /* minimum extra paragraphs: the stack */
    SHORT(0xFFFF)                                   /* maximum: all there is */
    SHORT(0)                                        /* SS, relative to the image */
    SHORT(__stack_top)                              /* SP */
    SHORT(0)                                        /* checksum: unused */
    SHORT(_start)                                   /* IP */
    SHORT(0)                                        /* CS, relative to the image */
    SHORT(0x1C)                                     /* relocation table offset */
    SHORT(0)                                        /* overlay number */
    LONG(0)                                         /* filling to 32 bytes */
  }

  .text 0 : AT(HEADER_BYTES)
  {
    *(.text.start)
    *(.text .text.*)
  }
  .rodata : { *(.rodata .rodata.*) }
  .init_array :
  {
    __init_array_start = .;
    KEEP(*(SORT(.init_array.*)))
    KEEP(*(.init_array .ctors))
    __init_array_end = .;
  }
  .data : { *(.data .data.*) }
  __image_end = .;

  . = ALIGN(16);
  __stack_top = . + STACK_BYTES;
  . = __stack_top;

  .bss (NOLOAD) :
  {
    __bss_start = .;
    *(.bss .bss.*)
    *(COMMON)
    __bss_end = .;
  }

  __file_bytes = HEADER_BYTES + __image_end;
  __extra_paragraphs = (__stack_top - __image_end + 15) / 16;
  __program_paragraphs = 16 + (__bss_end + 15) / 16;
  __program_kilobytes = (__program_paragraphs + 63) / 64;

  /DISCARD/ : { *(.comment) *(.note .note.*) *(.eh_frame .eh_frame_hdr) *(.fini_array*) *(.dtors) }
}

ASSERT(__stack_top <= 0xFFF0, "code, data and stack do not fit the first 64 KB of the segment")
ASSERT(__program_paragraphs <= 0x4000, "the program needs more than 256 KB of conventional memory")
