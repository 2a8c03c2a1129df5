// BREAKAT.COM: stays resident and, at the first timer tick that finds a
// text on the text screen, breaks into the program that shows it:
// BREAKAT C TEXT puts Ctrl-C (2E03h) into the BIOS keyboard buffer,
// BREAKAT B TEXT calls int 1Bh as the BIOS does for Ctrl-Break (without
// its key 0000h, which the shell would read after the program). TEXT is
// the rest of the command tail, at most 40 characters.
// Typed-ahead keys cannot reach a key wait that comes after file calls
// (DOS's break check takes a typed-ahead Ctrl-C at the first one), so the
// key has to come when the screen is there. It fires once; after that it
// only passes the tick on.
        .code16
        .text
        .globl  _start
_start: jmp     install

saved:  .word   0, 0                    // the earlier int 1Ch handler
mode:   .byte   0                       // 'C', 'B'; 0 once fired
textLength:
        .word   0
text:   .space  40

tick:   cmpb    $0, %cs:mode
        je      chain
        cld
        push    %ax
        push    %cx
        push    %si
        push    %di
        push    %ds
        push    %es
        mov     $0xB800, %ax
        mov     %ax, %es
        push    %cs
        pop     %ds
        xor     %di, %di                // the cell a match would start at
look:   push    %di
        mov     $text, %si
        mov     textLength, %cx
same:   lodsb
        cmp     %es:(%di), %al
        jne     differs
        add     $2, %di
        loop    same
        pop     %di
        jmp     found
differs:
        pop     %di
        add     $2, %di
        mov     $4000, %ax
        sub     textLength, %ax
        sub     textLength, %ax
        cmp     %ax, %di
        jbe     look
        jmp     done
found:  cmpb    $'B', mode
        movb    $0, mode
        jne     controlC
        int     $0x1B
        jmp     done
controlC:
        mov     $0x2E03, %ax
        // Into the BIOS buffer at 40h:1Ch, as int 9 puts a key there.
        mov     $0x40, %cx
        mov     %cx, %ds
        mov     0x1C, %di
        mov     %ax, (%di)
        add     $2, %di
        cmp     $0x3E, %di
        jb      1f
        mov     $0x1E, %di
1:      cmp     0x1A, %di
        je      done                    // the buffer is full
        mov     %di, 0x1C
done:   pop     %es
        pop     %ds
        pop     %di
        pop     %si
        pop     %cx
        pop     %ax
chain:  ljmp    *%cs:saved

install:
        mov     0x82, %al               // the tail's first letter
        and     $0xDF, %al              // upper case
        mov     %al, mode
        // The text: the tail from its third character, to its end.
        xor     %ch, %ch
        mov     0x80, %cl
        sub     $3, %cx
        jbe     quit
        cmp     $40, %cx
        jbe     1f
        mov     $40, %cx
1:      mov     %cx, textLength
        mov     $0x84, %si
        mov     $text, %di
        cld
        rep movsb
        mov     $0x351C, %ax
        int     $0x21
        mov     %bx, saved
        mov     %es, saved + 2
        mov     $0x251C, %ax
        mov     $tick, %dx
        int     $0x21
        // Resident: the program segment prefix and the code up to install.
        mov     $((install - _start + 0x100 + 15) / 16), %dx
        mov     $0x3100, %ax
        int     $0x21
quit:   mov     $0x4C01, %ax
        int     $0x21
