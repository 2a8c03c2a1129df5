/* The link script of the Windows viewer: code and constant data in one
   section, data and the import tables in a second, zero-filled data in a
   third that takes no room in the file, each section padded in the file to
   the 512-byte file alignment only once. The first section starts 0x8000
   above the image base, so the PE headers may sit behind a DOS program of
   up to about 31 KB when the join puts the two into one file. Constructors
   of module-level objects are refused: no start-up code would run them. */
SECTIONS
{
  .text __image_base__ + 0x8000 :
  {
    *(.text)
    *(SORT(.text$*))
    *(.text.*)
    *(.rdata)
    *(SORT(.rdata$*))
    *(.rodata .rodata.*)
    ___lst_constructors_start = .;
    KEEP(*(.ctors)) KEEP(*(.ctors.*)) KEEP(*(.init_array)) KEEP(*(.init_array.*))
    ___lst_constructors_end = .;
  }
  .data BLOCK(__section_alignment__) :
  {
    *(.data)
    *(.data2)
    *(SORT(.data$*))
    . = ALIGN(4);
    /* The linker fills the import directories from these names, taken as
       addresses relative to the image base. */
    ".idata$2" = ABSOLUTE(. - __image_base__);
    KEEP (SORT(*)(.idata$2))
    KEEP (SORT(*)(.idata$3))
    /* These zeroes mark the end of the import list. */
    LONG (0); LONG (0); LONG (0); LONG (0); LONG (0);
    ".idata$4" = ABSOLUTE(. - __image_base__);
    KEEP (SORT(*)(.idata$4))
    ".idata$5" = ABSOLUTE(. - __image_base__);
    __IAT_start__ = .;
    KEEP (SORT(*)(.idata$5))
    __IAT_end__ = .;
    ".idata$6" = ABSOLUTE(. - __image_base__);
    KEEP (SORT(*)(.idata$6))
    KEEP (SORT(*)(.idata$7))
  }
  .bss BLOCK(__section_alignment__) (NOLOAD) :
  {
    *(.bss)
    *(.bss.*)
    *(COMMON)
  }
  /DISCARD/ :
  {
    *(.debug*)
    *(.drectve)
    *(.note.GNU-stack)
    *(.gnu.lto_*)
    *(.eh_frame*)
    *(.pdata*)
    *(.xdata*)
    *(.comment)
  }
}
ASSERT(___lst_constructors_end == ___lst_constructors_start,
       "module-level objects with constructors are not run in the Windows viewer")
