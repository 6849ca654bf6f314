# The break key's handler, for both int 1Bh (Ctrl-Break, called by the
# keyboard BIOS) and int 23h (DOS's own break): it only raises a flag, and
# the console ends the run at its next key read or write. Returning with
# IRET lets an interrupted DOS call go on.
        .code16
        .section .text.zarn_dos_break_handler,"ax",@progbits
        .globl  zarn_dos_break_handler
zarn_dos_break_handler:
        pushw   %ds
        pushw   %ax
        movw    %cs:__dos_data_segment, %ax
        movw    %ax, %ds
        movb    $1, zarn_dos_break_flag
        popw    %ax
        popw    %ds
        iret
