// Start-up of the test tools written in C: a .COM starts with CS = DS =
// ES = SS = its PSP and SP near the top of the segment. Code built with
// -m16 addresses memory through 32-bit registers, so the high half of ESP
// must be zero; static data starts zeroed as C expects.
        .code16
        .section .text.start,"ax"
        .globl _start
_start:
        cld
        movzwl  %sp, %esp
        mov     $__bss_start, %di
        mov     $__bss_end, %cx
        sub     %di, %cx
        xor     %al, %al
        rep stosb
        calll   main
        mov     $0x4c, %ah
        int     $0x21
