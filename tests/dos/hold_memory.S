// HOLDMEM.COM: stays resident with all of DOS's free memory but 80000
// bytes, so the next program loads but cannot have a block of 120 KB.
        .code16
        .text
        .globl  _start
_start: mov     0x02, %ax               // the segment where free memory ends
        mov     %cs, %bx
        sub     %bx, %ax
        sub     $5000, %ax              // 5000 paragraphs left to the others
        mov     %ax, %dx
        mov     $0x3100, %ax
        int     $0x21
