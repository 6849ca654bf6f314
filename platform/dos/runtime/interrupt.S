# dos::Video, dos::Keyboard, dos::Dos: an interrupt with the registers of a
# dos::Regs (ax bx cx dx si di as words, then carry and zero as bytes).
# BP is saved around the interrupt: some BIOSes lose it in int 10h scrolls.
        .code16

        .macro  interrupt name, number
        .section .text.\name,"ax",@progbits
        .globl  \name
\name:
        pushl   %ebp
        pushl   %ebx
        pushl   %esi
        pushl   %edi
        movl    20(%esp), %ebp          # the Regs; SS = DS
        movw    0(%ebp), %ax
        movw    2(%ebp), %bx
        movw    4(%ebp), %cx
        movw    6(%ebp), %dx
        movw    8(%ebp), %si
        movw    10(%ebp), %di
        pushl   %ebp
        int     $\number
        popl    %ebp
        movw    %ax, 0(%ebp)
        movw    %bx, 2(%ebp)
        movw    %cx, 4(%ebp)
        movw    %dx, 6(%ebp)
        movw    %si, 8(%ebp)
        movw    %di, 10(%ebp)
        setc    12(%ebp)
        setz    13(%ebp)
        popl    %edi
        popl    %esi
        popl    %ebx
        popl    %ebp
        retl
        .endm

        interrupt __dos_int10, 0x10
        interrupt __dos_int16, 0x16
        interrupt __dos_int21, 0x21
