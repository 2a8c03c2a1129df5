// TICKS.COM NAME: appends the BIOS tick count (0040:006C, 4 bytes, about
// 18.2 a second) to NAME, for timing programs inside DOSBox.
        .code16
        .text
        .globl _start
_start:
        movzbw 0x80, %cx
        movw $0x81, %si
skip:   jcxz fail
        cmpb $' ', (%si)
        jne name
        incw %si
        decw %cx
        jmp skip
name:   movw %si, %dx
        addw %cx, %si
        movb $0, (%si)
        movw $0x3d01, %ax
        int $0x21
        jnc opened
        movw $0x3c00, %ax
        xorw %cx, %cx
        int $0x21
        jc fail
opened: movw %ax, %bx
        movw $0x4202, %ax
        xorw %cx, %cx
        xorw %dx, %dx
        int $0x21
        pushw %ds
        movw $0x40, %ax
        movw %ax, %ds
        movl 0x6c, %eax
        popw %ds
        movl %eax, ticks
        movw $0x4000, %ax
        movw $4, %cx
        movw $ticks, %dx
        int $0x21
        movw $0x3e00, %ax
        int $0x21
        movw $0x4c00, %ax
        int $0x21
fail:   movw $0x4c01, %ax
        int $0x21
ticks:  .long 0
