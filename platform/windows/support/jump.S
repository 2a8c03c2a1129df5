// setjmp and longjmp for the Windows build (32-bit, arguments on the stack).
// The buffer keeps EBX, ESI, EDI, EBP, the stack pointer after the return
// and the return address; longjmp's value (0 taken as 1) comes back from
// setjmp.
        .text
        .globl  _setjmp
_setjmp:
        movl    4(%esp), %eax
        movl    %ebx, 0(%eax)
        movl    %esi, 4(%eax)
        movl    %edi, 8(%eax)
        movl    %ebp, 12(%eax)
        leal    4(%esp), %ecx
        movl    %ecx, 16(%eax)
        movl    (%esp), %ecx
        movl    %ecx, 20(%eax)
        xorl    %eax, %eax
        ret

        .globl  _longjmp
_longjmp:
        movl    4(%esp), %ecx
        movl    8(%esp), %eax
        movl    0(%ecx), %ebx
        movl    4(%ecx), %esi
        movl    8(%ecx), %edi
        movl    12(%ecx), %ebp
        movl    16(%ecx), %esp
        testl   %eax, %eax
        jnz     1f
        incl    %eax
1:      jmp     *20(%ecx)
