# Entry of a small-model MZ program (see exe.ld). DOS enters at CS:0 with
# DS = ES = the PSP and SS:SP from the header; SS is the data segment.
        .code16
// The status below a 386: a report, as 64 to 66 are (the screen says why,
// nothing was touched), so README.TXT's batch ladder sends it there.
#define ZARN_DOS_CPU_STATUS 67
        .section .text.start,"ax",@progbits
        .globl  _start
_start:
# Everything up to __dos_cpu_line is 8086 code, so that an 8088 or a 286
# gets a line saying why, not a hang on the first 32-bit instruction. The
# classic flags test: an 8086/8088 always reads FLAGS bits 12-15 as set, a
# 286 in real mode always as clear; a 386 keeps what was written. Jumps
# stay short: the 8086 has no other conditional jump.
        pushf
        popw    %ax
        andw    $0x0FFF, %ax
        pushw   %ax
        popf
        pushf
        popw    %ax
        andw    $0xF000, %ax
        cmpw    $0xF000, %ax
        je      .Lnot_386
        orw     $0xF000, %ax
        pushw   %ax
        popf
        pushf
        popw    %ax
#ifdef ZARN_DOS_PRETEND_NOT_386
        xorw    %ax, %ax                # a test build: every CPU is a 286
#endif
        testw   $0xF000, %ax
        jnz     .Lis_386                # a local label: a global one gets a 386's near jump
# Below a 386: the line on the screen through the BIOS, as the program's
# reports are (redirected output would hide it), then the end with the
# status of a report. Nothing was changed yet, so nothing needs putting back.
.Lnot_386:
        pushw   %cs
        popw    %ds
        movw    $.Lneeds_386, %si
        cld
.Lnext_char:
        lodsb
        testb   %al, %al
        jz      .Lend
        movb    $0x0E, %ah
        movw    $0x0007, %bx
        int     $0x10
        jmp     .Lnext_char
.Lend:
        movw    $0x4C00 + ZARN_DOS_CPU_STATUS, %ax
        int     $0x21
        .globl  __dos_cpu_line          # where the 8086 code ends
__dos_cpu_line:
.Lneeds_386:
        .asciz  "This program needs a 386 or later.\r\n"

        .globl  __dos_cpu_checked
__dos_cpu_checked:
.Lis_386:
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
