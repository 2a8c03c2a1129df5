// STUFKEYS.COM: puts keys into the BIOS keyboard buffer (int 16h function
// 05h, at most 15) for the program that runs next. Each word of the
// command tail is one key as four hex digits, scan code then character:
// STUFKEYS 1C0D 011B puts Enter and Esc.
        .code16
        .text
        .globl  _start
_start:
        mov     $0x81, %si
        xor     %ch, %ch
        mov     0x80, %cl
        add     %si, %cx
        mov     %cx, %di                // the end of the tail
next:   xor     %dx, %dx                // the key being read
        xor     %bx, %bx                // digits in it
digit:  cmp     %di, %si
        jae     word
        lodsb
        cmp     $' ', %al
        jbe     word
        or      $0x20, %al              // lower case letters
        sub     $'0', %al
        cmp     $9, %al
        jbe     1f
        sub     $('a' - '0' - 10), %al
1:      shl     $4, %dx
        or      %al, %dl
        inc     %bx
        jmp     digit
word:   test    %bx, %bx
        jz      2f
        mov     %dx, %cx
        mov     $0x05, %ah
        int     $0x16
2:      cmp     %di, %si
        jb      next
        mov     $0x4C00, %ax
        int     $0x21
