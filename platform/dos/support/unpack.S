// The unpacker at the entry of a packed DOS viewer (scripts/dos_pack.py
// writes the file). The packed file loads as
//
//   0: the packed image | P: this code, entered at P + 4
//
// and the code first moves both, as one block, to `moveTo` (at or above the
// end of the unpacked image, below the stack), continues in the moved copy
// and then unpacks the image forward to offset 0. Output and input never
// overlap, so no byte is overwritten before it is read. The moved block
// lies in what becomes the zero-filled data, which the normal start-up
// clears afterwards; the stack is the one the header names, at the top of
// the segment, well above the block, and only three words of it are used
// here.
//
// The packed image is LZSS: a flag byte for each group of up to eight
// items, read from its lowest bit: 1, a literal byte follows; 0, a word
// follows, (distance - 1) << 4 | (length - 3), copying length bytes from
// distance bytes back in the output (distance 1..4096, length 3..18). The
// input ends where the packed bytes end.
//
// Only 8086 instructions: the start-up's own check still tells an 8086 or
// 286 that the program needs a 386. DS = the program segment prefix is
// kept for the start-up, which is entered as DOS would enter it.
        .code16
        .text
// The words the packer fills in; linked at 0, so labels are offsets.
moveTo: .word   0                       // where the block moves to
entry:  .word   0                       // the start-up's entry (IP)

        .globl  _start
_start: call    1f                      // where this code was loaded
1:      pop     %bx
        sub     $1b, %bx                // BX = P, this code's base
        pushw   %cs:entry(%bx)          // the final ret enters the start-up
        push    %ds                     // the program segment prefix
        push    %cs
        pop     %ds
        push    %cs
        pop     %es
        mov     moveTo(%bx), %bp

        // Move [0, P + this code) to [moveTo, ...), from the end down, so
        // an overlapping move upwards is still right.
        mov     $end, %cx
        add     %bx, %cx                // the block's length
        mov     %cx, %si
        dec     %si
        mov     %bp, %di
        add     %cx, %di
        dec     %di
        std
        rep movsb
        cld

        // Continue in the moved copy, whose code starts at moveTo + P.
        mov     %bp, %ax
        add     %bx, %ax
        add     $moved, %ax
        jmp     *%ax

moved:  mov     %bp, %si                // the packed image, moved
        add     %bp, %bx                // BX = where its input ends
        xor     %di, %di                // the image unpacks to offset 0
flags:  cmp     %bx, %si
        jae     done
        lodsb
        mov     %al, %dl                // the group's flags, lowest first
        mov     $8, %dh
item:   cmp     %bx, %si
        jae     done
        shr     %dl
        jnc     match
        movsb                           // a literal byte
        jmp     next
match:  lodsw
        mov     %ax, %bp
        mov     $4, %cl
        shr     %cl, %bp                // distance - 1
        and     $15, %ax
        add     $3, %ax
        xchg    %ax, %cx                // length
        push    %si
        mov     %di, %si
        sub     %bp, %si
        dec     %si
        rep movsb                       // byte by byte: a copy may overlap its own output
        pop     %si
next:   dec     %dh
        jnz     item
        jmp     flags

done:   pop     %ds                     // DS = the prefix, as DOS entered
        ret
end:
