// setjmp and longjmp, in place of the C library's: the registers a call
// keeps (rbx, rbp, r12-r15), the stack pointer and the return address, in
// the first eight words of the C library's jmp_buf. The signal mask is not
// kept, as setjmp never keeps it.
__asm__(R"(
  .text
  .global setjmp
  .type setjmp, @function
setjmp:
  mov %rbx, (%rdi)
  mov %rbp, 8(%rdi)
  mov %r12, 16(%rdi)
  mov %r13, 24(%rdi)
  mov %r14, 32(%rdi)
  mov %r15, 40(%rdi)
  lea 8(%rsp), %rdx
  mov %rdx, 48(%rdi)
  mov (%rsp), %rdx
  mov %rdx, 56(%rdi)
  xor %eax, %eax
  ret
  .size setjmp, . - setjmp

  .global longjmp
  .type longjmp, @function
longjmp:
  xor %eax, %eax
  cmp $1, %esi
  adc %esi, %eax
  mov (%rdi), %rbx
  mov 8(%rdi), %rbp
  mov 16(%rdi), %r12
  mov 24(%rdi), %r13
  mov 32(%rdi), %r14
  mov 40(%rdi), %r15
  mov 48(%rdi), %rsp
  jmp *56(%rdi)
  .size longjmp, . - longjmp
)");
