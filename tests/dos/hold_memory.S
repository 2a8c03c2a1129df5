// HOLDMEM.COM [KB]: stays resident with all of DOS's free memory but a
// free block of KB kilobytes (as MEM counts a free block: its header
// paragraph apart), or but 80000 bytes when no number is given, so the
// next program loads with that much and no more.
        .code16
        .text
        .globl  _start
_start: mov     $5000, %cx              // paragraphs left to the others
        mov     $0x81, %si              // the command tail
        xor     %bx, %bx                // the number given
        xor     %di, %di                // its digits
1:      lodsb
        cmp     $' ', %al
        je      1b
2:      sub     $'0', %al
        cmp     $9, %al
        ja      3f
        mov     %bx, %dx                // bx * 10 + the digit
        shl     $2, %bx
        add     %dx, %bx
        shl     $1, %bx
        xor     %ah, %ah
        add     %ax, %bx
        inc     %di
        lodsb
        jmp     2b
3:      test    %di, %di
        jz      4f
        mov     %bx, %cx                // KB in paragraphs, and the free
        shl     $6, %cx                 // block's header
        inc     %cx
4:      mov     0x02, %ax               // the segment where free memory ends
        mov     %cs, %bx
        sub     %bx, %ax
        sub     %cx, %ax
        mov     %ax, %dx
        mov     $0x3100, %ax
        int     $0x21
