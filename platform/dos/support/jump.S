// setjmp and longjmp for the 16-bit build. The compiler passes the first
// arguments in EAX and EDX and calls with 32-bit return addresses. The
// buffer keeps EBX, ESI, EDI, EBP, the stack pointer after the return and
// the return address; longjmp's value (0 taken as 1) comes back from setjmp.
        .code16gcc
        .text
        .globl  setjmp
setjmp:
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

        .globl  longjmp
longjmp:
        movl    0(%eax), %ebx
        movl    4(%eax), %esi
        movl    8(%eax), %edi
        movl    12(%eax), %ebp
        movl    16(%eax), %esp
        movl    20(%eax), %ecx
        movl    %edx, %eax
        testl   %eax, %eax
        jnz     1f
        incl    %eax
1:      jmp     *%ecx
