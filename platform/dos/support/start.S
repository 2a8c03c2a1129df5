// Program start of the 16-bit viewer. DOS enters here with CS:IP from the
// file's header and DS = ES = the program segment prefix. Code, data and
// stack share one segment; the compiler's code addresses the stack through
// ESP, so its upper half must be zero.
        .code16
        .section .text.start, "ax"
        .globl  _start
_start:
        mov     %ds, %bx                // the program segment prefix
        mov     %cs, %ax
        mov     %ax, %ds

        // Only 8086 instructions until the processor is known to be a 386:
        // an 8086 keeps flag bits 12-15 set, a 286 in real mode clear.
        pushf                           // the flags as they came
        pushf
        pop     %cx
        and     $0x0FFF, %cx
        push    %cx
        popf
        pushf
        pop     %cx
        and     $0xF000, %cx
        cmp     $0xF000, %cx
        je      no386
        or      $0xF000, %cx
        push    %cx
        popf
        pushf
        pop     %cx
        test    $0xF000, %cx
        jz      no386
        popf

        cli
        mov     %ax, %ss
        movl    $__stack_top, %esp
        sti
        mov     %ax, %es
        cld

        // Uninitialised data starts as zeros.
        mov     $__bss_start, %di
        mov     $__bss_end, %cx
        sub     %di, %cx
        xor     %al, %al
        rep stosb
        mov     %bx, lstDosPsp          // after the clearing: it lives in zeroed data

        // Constructors of module-level objects, if any.
        mov     $__init_array_start, %si
1:      cmp     $__init_array_end, %si
        jae     2f
        calll   *(%si)
        add     $4, %si
        jmp     1b

2:      xorl    %eax, %eax
        xorl    %edx, %edx
        calll   main
        // The status is in EAX, where exitProcess takes its argument.
        calll   _ZN8platform7process11exitProcessEi

no386:  mov     $needs386, %dx
        mov     $0x09, %ah
        int     $0x21
        mov     $0x4C01, %ax
        int     $0x21

        .section .rodata
needs386:
        .ascii  "This program needs a 386 or later.\r\n$"

// Ctrl-Break (int 1Bh) and Ctrl-C (int 23h) change nothing: the key stays
// in the keyboard buffer for the program to read like any other.
        .text
        .globl  lstDosIgnoreBreak
lstDosIgnoreBreak:
        iret

// A disk error (int 24h) fails the DOS call instead of asking "Abort,
// Retry, Fail?"; the device's error code is kept for the failure code.
        .globl  lstDosCriticalError
lstDosCriticalError:
        mov     %di, %cs:lstDosCriticalCode
        movb    $1, %cs:lstDosCriticalSeen
        mov     $3, %al
        iret
