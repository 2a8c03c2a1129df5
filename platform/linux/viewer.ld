/* The static viewer programs' layout: the ELF headers, code and read-only
   data in one read-and-execute segment, the data and zero-filled data in one
   read-and-write segment, never a segment both writable and executable.
   The data follows the read-only data in the file with no padding; in
   memory it starts on a page of its own at the same offset within the
   page, as the loader needs. */
ENTRY(_start)

PHDRS
{
  code PT_LOAD FILEHDR PHDRS FLAGS(5);
  data PT_LOAD FLAGS(6);
  stack PT_GNU_STACK FLAGS(6);
}

SECTIONS
{
  . = 0x400000 + SIZEOF_HEADERS;
  .text : { *(.text.unlikely .text.unlikely.*) *(.text.startup .text.startup.*) *(.text .text.*) } :code
  .rodata : { *(.rodata .rodata.*) } :code

  . = ALIGN(CONSTANT(MAXPAGESIZE)) + (. & (CONSTANT(MAXPAGESIZE) - 1));
  .data : { *(.data .data.*) } :data
  /* The start-up runs no constructors: a program that needs one fails here. */
  .init_array : { *(.init_array .init_array.* .ctors .ctors.* .preinit_array) } :data
  .bss : { *(.bss .bss.*) *(COMMON) } :data

  /DISCARD/ : { *(.comment) *(.note .note.*) *(.eh_frame .eh_frame_hdr) *(.fini_array .fini_array.* .dtors .dtors.*) }
}
ASSERT(SIZEOF(.init_array) == 0, "static constructors: the Linux side's start-up does not run them")
