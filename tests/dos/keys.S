# KEYS.COM WORD ...: puts keys in the BIOS keyboard buffer (int 16h, 05h)
# as a caller typing ahead would, each word four hex digits: the scan code,
# then the character code. Keys an earlier program left unread are dropped
# first. The buffer holds 15 keys; status 1 when full.
        .code16
        .text
        .globl _start
_start:
drop:   movb $0x11, %ah
        int $0x16
        jz empty
        movb $0x10, %ah
        int $0x16
        jmp drop
empty:
        movzbw 0x80, %cx
        movw $0x81, %si
        cld
next:   xorw %bx, %bx
        xorb %dl, %dl            # the digits of this word so far
digit:  jcxz endword
        lodsb
        decw %cx
        cmpb $' ', %al
        je endword
        cmpb $'9', %al
        jbe decimal
        orb $0x20, %al
        subb $'a' - 10, %al
        jmp add
decimal:
        subb $'0', %al
add:    shlw $4, %bx
        orb %al, %bl
        incb %dl
        jmp digit
endword:
        testb %dl, %dl
        jz more
        pushw %cx
        movw %bx, %cx
        movb $0x05, %ah
        int $0x16
        popw %cx
        testb %al, %al
        jnz full
more:   jcxz done
        jmp next
done:   movw $0x4c00, %ax
        int $0x21
full:   movw $0x4c01, %ax
        int $0x21
