// Program start of the 16-bit viewer. DOS enters here with CS:IP from the
// file's header and DS = ES = the program segment prefix. Code, data and
// stack share one segment; the compiler's code addresses the stack through
// ESP, so its upper half must be zero.
#include "platform/dos/support/start_parts.inc"

        .code16
        .section .text.start, "ax"
        .globl  _start
_start:
        mov     %ds, %bx                // the program segment prefix
        mov     %cs, %ax
        mov     %ax, %ds

        ensure386 no386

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

no386:  endWithout386

// Ctrl-Break (int 1Bh) and Ctrl-C (int 23h) change nothing: the key stays
// in the keyboard buffer for the program to read like any other.
        .text
        .globl  lstDosIgnoreBreak
lstDosIgnoreBreak:
        iret

        diskErrorHandler
