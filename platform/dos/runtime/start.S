# Entry of a small-model MZ program (see exe.ld). DOS enters at CS:0 with
# DS = ES = the PSP and SS:SP from the header; SS is the data segment.
        .code16
        .section .text.start,"ax",@progbits
        .globl  _start
_start:
        movw    %ds, %bx                # the PSP, kept until .bss is zeroed
        movw    %ss, %ax
        movw    %ax, %ds
        movw    %ax, %es
        movw    %ax, %cs:__dos_data_segment
        movl    $__stack_top, %esp      # the upper half too: C++ addresses through ESP
        xorl    %ebp, %ebp
        cld
        movw    $__bss_start, %di
        movw    $__bss_end, %cx
        subw    %di, %cx
        xorw    %ax, %ax
        rep stosb
        movw    %bx, __dos_psp_segment
        movw    %ds, __dos_data_segment_copy
        calll   __dos_start             # never returns
1:      hlt
        jmp     1b

# The data segment where interrupt handlers can find it: in a handler only
# CS is known.
        .globl  __dos_data_segment
__dos_data_segment:
        .word   0
