// SNAP.COM NAME: appends the text screen to NAME, in the record the hooked
// viewer writes at its key waits: a kind byte (FFh: after the program), the
// cursor's column and row, its shape (end line, start line), then the 4000
// bytes at B800:0000. The screen comparison runs it after each program.
        .code16
        .text
        .globl _start
_start:
        // The command tail: its length at 80h, the text from 81h.
        movzbw 0x80, %cx
        movw $0x81, %si
skip:   jcxz noname
        cmpb $' ', (%si)
        jne name
        incw %si
        decw %cx
        jmp skip
name:   movw %si, %dx
        addw %cx, %si
        movb $0, (%si)
        // Open for writing, or create; then append.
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
        movb $0x03, %ah
        pushw %bx
        movb $0, %bh
        int $0x10
        popw %bx
        movb $0xff, header
        movw %dx, header+1
        movw %cx, header+3
        movb $0x40, %ah
        movw $5, %cx
        movw $header, %dx
        int $0x21
        pushw %ds
        movw $0xb800, %ax
        movw %ax, %ds
        movb $0x40, %ah
        movw $4000, %cx
        xorw %dx, %dx
        int $0x21
        popw %ds
        movb $0x3e, %ah
        int $0x21
        movw $0x4c00, %ax
        int $0x21
noname:
fail:   movw $0x4c01, %ax
        int $0x21
header: .byte 0, 0, 0, 0, 0
