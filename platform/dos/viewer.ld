/* The 16-bit viewer as a DOS MZ program. Linked to ELF (so --gc-sections
   works) and then copied out as a flat file with objcopy -O binary.

   The file is the 32-byte MZ header followed by the load image. DOS puts
   the image at offset 0 of the program's segment: code, constant data and
   data, then the zero-filled data and the stack, all in one 64 KB segment
   that CS, DS, ES and SS all name. The header asks for exactly the memory
   after the image that the zero-filled data and the stack need (minimum =
   maximum), so the rest stays free for the line store's block from DOS. */
OUTPUT_FORMAT("elf32-i386")
OUTPUT_ARCH(i386)
ENTRY(_start)

STACK_BYTES = 4096;
HEADER_BYTES = 32;

SECTIONS
{
  /* The header is not loaded; its address only keeps it clear of the image. */
  .mzheader 0x20000 : AT(0)
  {
    SHORT(0x5A4D)                                   /* "MZ" */
    SHORT(__file_bytes % 512)                       /* bytes in the last page */
    SHORT((__file_bytes + 511) / 512)               /* pages of 512 bytes */
    SHORT(0)                                        /* relocations: none */
    SHORT(HEADER_BYTES / 16)                        /* header paragraphs */
    SHORT(__extra_paragraphs)                       /* minimum extra paragraphs */
    SHORT(__extra_paragraphs)                       /* maximum: the same */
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

  .bss (NOLOAD) :
  {
    __bss_start = .;
    *(.bss .bss.*)
    *(COMMON)
    __bss_end = .;
  }
  . = ALIGN(16);
  __stack_top = . + STACK_BYTES;

  __file_bytes = HEADER_BYTES + __image_end;
  __extra_paragraphs = (__stack_top - __image_end + 15) / 16;

  /DISCARD/ : { *(.comment) *(.note .note.*) *(.eh_frame .eh_frame_hdr) *(.fini_array*) *(.dtors) }
}

ASSERT(__stack_top <= 0xFFF0, "code, data and stack do not fit one 64 KB segment")
ASSERT(__file_bytes <= 39999, "the viewer file is larger than 39999 bytes")
