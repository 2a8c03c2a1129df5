// Program start of LSTWRAP.EXE. DOS enters here with CS:IP and SS:SP from
// the file's header and DS = ES = the program segment prefix, having given
// the program the largest free block of memory. Code, constant data, data
// and the stack lie in the first 64 KB of the program's segment; the
// zero-filled data after them runs past 64 KB, reached with 32-bit offsets
// once the data segments' limits are lifted to 4 GB ("unreal" mode: a short
// visit to protected mode loads descriptors whose limits stay in force
// back in real mode). Under a memory manager in virtual 8086 mode that
// visit is not allowed, and the program says so and ends.
#include "platform/dos/support/start_parts.inc"

        .code16
        .section .text.start, "ax"
        .globl  _start
_start:
        mov     %ds, %bx                // the program segment prefix
        mov     %cs, %ax
        mov     %ax, %ds

        ensure386 no386
        mov     %bx, lstDosPsp

        // The block DOS gave must hold the whole program: the PSP's word at
        // 2 is the first segment past the block.
        mov     %bx, %es
        mov     %es:2, %cx
        sub     %bx, %cx                // paragraphs of the block
        cmp     $__program_paragraphs, %cx
        jb      noMemory
        mov     $0x4A00, %ax            // the block cut to what the program needs
        push    %bx
        mov     $__program_paragraphs, %bx
        int     $0x21
        pop     %bx
        mov     %ds, %ax
        mov     %ax, %es

        smsw    %cx                     // protected mode already: virtual 8086
        test    $1, %cl
        jnz     virtual8086

        // The descriptor table's linear address into its pointer.
        xorl    %eax, %eax
        mov     %cs, %ax
        shll    $4, %eax
        addl    $descriptors, %eax
        movl    %eax, descriptorPointer + 2
        cli
        lgdtl   descriptorPointer
        movl    %cr0, %eax
        orb     $1, %al
        movl    %eax, %cr0
        jmp     1f
1:      mov     $8, %cx                 // the 4 GB data descriptor
        mov     %cx, %ds
        mov     %cx, %es
        mov     %cx, %fs
        mov     %cx, %gs
        mov     %cx, %ss
        andb    $0xFE, %al
        movl    %eax, %cr0
        jmp     2f
2:      mov     %cs, %ax
        mov     %ax, %ds
        mov     %ax, %es
        mov     %ax, %fs
        mov     %ax, %gs
        mov     %ax, %ss
        movl    $__stack_top, %esp
        sti
        cld

        // Uninitialised data starts as zeros.
        movl    $__bss_start, %edi
        movl    $__bss_end, %ecx
        subl    %edi, %ecx
        xor     %al, %al
        addr32 rep stosb

        // Constructors of module-level objects, if any.
        mov     $__init_array_start, %si
3:      cmp     $__init_array_end, %si
        jae     4f
        calll   *(%si)
        add     $4, %si
        jmp     3b

4:      calll   lstDosArguments
        movl    %eax, %edx
        movl    $2, %eax
        calll   main
        // The status is in EAX, where exitProcess takes its argument.
        calll   _ZN8platform7process11exitProcessEi

no386:  endWithout386

noMemory:
        // "... it needs N KB ...": N in decimal, from the last digit.
        mov     $__program_kilobytes, %ax
        mov     $memoryDigitsEnd, %si
        mov     $10, %cx
5:      xor     %dx, %dx
        div     %cx
        add     $'0', %dl
        dec     %si
        mov     %dl, (%si)
        test    %ax, %ax
        jnz     5b
        mov     $needsMemory, %dx
        mov     $needsMemoryEnd - needsMemory, %cx
        call    sayError
        mov     %si, %dx
        mov     $memoryDigitsEnd, %cx
        sub     %si, %cx
        call    sayError
        mov     $needsMemoryRest, %dx
        mov     $needsMemoryRestEnd - needsMemoryRest, %cx
        jmp     sayAndEnd
virtual8086:
        mov     $needsRealMode, %dx
        mov     $needsRealModeEnd - needsRealMode, %cx
sayAndEnd:
        call    sayError
        mov     $0x4C01, %ax
        int     $0x21

// CX bytes at DS:DX to standard error.
sayError:
        mov     $2, %bx
        mov     $0x40, %ah
        int     $0x21
        ret

        .section .rodata
needsMemory:
        .ascii  "LSTWRAP: not enough memory; it needs "
needsMemoryEnd:
needsMemoryRest:
        .ascii  " KB of free conventional memory.\r\n"
needsMemoryRestEnd:
needsRealMode:
        .ascii  "LSTWRAP: a memory manager (EMM386 or the like) holds the processor in virtual 8086 mode; "
        .ascii  "start DOS without it to run LSTWRAP.\r\n"
needsRealModeEnd:

        .data
        .balign 8
descriptors:
        .quad   0
        // Base 0, limit 4 GB in pages, present, data, writable, 16-bit.
        .word   0xFFFF, 0x0000
        .byte   0x00, 0x92, 0x8F, 0x00
descriptorPointer:
        .word   15
        .long   0

memoryDigits:
        .ascii  "     "
memoryDigitsEnd:

        // Kept in the data below 64 KB: the handlers reach them through CS.
        .globl  lstDosPsp, lstDosCriticalCode, lstDosCriticalSeen, lstDosBreakSeen
lstDosPsp:
        .word   0
lstDosCriticalCode:
        .word   0
lstDosCriticalSeen:
        .byte   0
lstDosBreakSeen:
        .byte   0

// Ctrl-Break (int 1Bh) and Ctrl-C (int 23h): the run is to end, at the
// keyboard side's next look (break_end.h).
        .text
        .globl  lstDosNoteBreak
lstDosNoteBreak:
        movb    $1, %cs:lstDosBreakSeen
        iret

        diskErrorHandler
