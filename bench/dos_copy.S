// COPYB.COM FROM TO: copies file FROM into a new file TO through a 63.5 KB
// buffer with DOS's handle calls, as COPY /B does on a real DOS; the floor
// for the DOS converter benchmark (DOSBox's own COPY runs outside the
// emulated machine and takes no emulated time).
        .code16
        .text
        .globl _start
_start:
        movzbw 0x80, %cx
        movw $0x81, %si
        call word               // FROM
        movw %di, from
        call word               // TO
        movw %di, to
        movw $0x3d00, %ax
        movw from, %dx
        int $0x21
        jc fail
        movw %ax, source
        movw $0x3c00, %ax
        xorw %cx, %cx
        movw to, %dx
        int $0x21
        jc fail
        movw %ax, target
        movw %cs, %ax
        addw $0x1000, %ax       // the buffer: the next 64 KB
        movw %ax, %es
again:  pushw %ds
        movw source, %bx
        movw %es, %ax
        movw %ax, %ds
        movw $0x3f00, %ax
        movw $0xfe00, %cx
        xorw %dx, %dx
        int $0x21
        popw %ds
        jc fail
        testw %ax, %ax
        jz done
        movw %ax, %cx
        pushw %ds
        movw target, %bx
        movw %es, %ax
        movw %ax, %ds
        movw $0x4000, %ax
        xorw %dx, %dx
        int $0x21
        popw %ds
        jc fail
        jmp again
done:   movw target, %bx
        movw $0x3e00, %ax
        int $0x21
        movw $0x4c00, %ax
        int $0x21
fail:   movw $0x4c01, %ax
        int $0x21

// The next word of the command tail (SI, CX left) as a NUL-ended name at DI.
word:   jcxz 2f
        cmpb $' ', (%si)
        jne 1f
        incw %si
        decw %cx
        jmp word
1:      movw %si, %di
3:      jcxz 2f
        cmpb $' ', (%si)
        je 4f
        cmpb $13, (%si)
        je 4f
        incw %si
        decw %cx
        jmp 3b
4:      movb $0, (%si)
        incw %si
        decw %cx
2:      ret

from:   .word 0
to:     .word 0
source: .word 0
target: .word 0
