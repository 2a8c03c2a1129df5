// SCRNDUMP.COM: stays resident and, each time a program waits for a key
// through the BIOS (int 16h function 00h or 10h), appends the 4000 bytes
// of the text screen (B800:0000, character then attribute) to SCREENS.BIN.
// After every key taken, the next "is a key waiting?" (01h or 11h) answers
// no once, so that a program which draws its screen only before it waits
// does so even when the keys were put in the buffer beforehand.
        .code16
        .text
        .globl  _start
_start:
        jmp     install

old16:  .long   0
indos:  .long   0
hold:   .byte   0
name:   .asciz  "SCREENS.BIN"

hook:
        cmp     $0x11, %ah
        je      check
        cmp     $0x01, %ah
        je      check
        cmp     $0x10, %ah
        je      take
        cmp     $0x00, %ah
        je      take
chain:  ljmp    *%cs:old16

check:  cmpb    $0, %cs:hold
        je      chain
        movb    $0, %cs:hold
        push    %ax
        xor     %ax, %ax                // ZF set: no key
        pop     %ax
        lret    $2

take:   movb    $1, %cs:hold
        push    %ax
        push    %bx
        push    %cx
        push    %dx
        push    %ds
        push    %es
        les     %cs:indos, %bx
        cmpb    $0, %es:(%bx)
        jne     done                    // DOS is busy: no file calls now
        push    %cs
        pop     %ds
        mov     $0x3D01, %ax            // open for writing
        mov     $name, %dx
        int     $0x21
        jc      done
        mov     %ax, %bx
        mov     $0x4202, %ax            // to the end
        xor     %cx, %cx
        xor     %dx, %dx
        int     $0x21
        mov     $0xB800, %ax
        mov     %ax, %ds
        xor     %dx, %dx
        mov     $4000, %cx
        mov     $0x40, %ah
        int     $0x21
        mov     $0x3E, %ah
        int     $0x21
done:   pop     %es
        pop     %ds
        pop     %dx
        pop     %cx
        pop     %bx
        pop     %ax
        jmp     chain

resident_end:

install:
        mov     $0x3C00, %ax            // SCREENS.BIN starts empty
        xor     %cx, %cx
        mov     $name, %dx
        int     $0x21
        jc      1f
        mov     %ax, %bx
        mov     $0x3E, %ah
        int     $0x21
1:      mov     $0x34, %ah              // where DOS keeps its busy flag
        int     $0x21
        mov     %bx, indos
        mov     %es, indos + 2
        mov     $0x3516, %ax
        int     $0x21
        mov     %bx, old16
        mov     %es, old16 + 2
        mov     $0x2516, %ax
        mov     $hook, %dx
        int     $0x21
        mov     $((resident_end - _start + 0x100 + 15) / 16), %dx
        mov     $0x3100, %ax
        int     $0x21
