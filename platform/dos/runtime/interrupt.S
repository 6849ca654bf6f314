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

# The critical-error handler (int 24h), called by DOS with AH its flags
# (bit 3: Fail allowed) and DI's low byte the error (2: drive not ready).
# It keeps the error as DOS's extended code (19 + that byte: 21 for a drive
# not ready), which the failed call's 83 ("failed on int 24h") stands for,
# and answers Fail, so the call comes back failed and the run reports it.
# Where DOS does not allow Fail (DOS 3.0), an answer could only be Abort,
# and a run that DOS ends that way ends with a status that says nothing
# went wrong. So the handler makes the failed call come back itself: below
# DOS's return address lie the caller's registers as they were at its int
# 21h and the caller's own return; it takes them back, sets the carry and
# returns 83 to the caller. DOS stays in its critical-error state until its
# next call above 0Ch, which every call the run makes is. Only where that
# return is one of the program's own int 21h (CD 21 just before it, in
# this code segment) is the stack DOS's; anything else gets Abort, and the
# end DOS then forces goes through __dos_terminate.
        .section .text.__dos_critical_handler,"ax",@progbits
        .globl  __dos_critical_handler
__dos_critical_handler:
        pushw   %ds
        pushw   %bx
        movw    %cs:__dos_data_segment, %bx
        movw    %bx, %ds
        movw    %di, %bx
        xorb    %bh, %bh
        addw    $19, %bx
        movw    %bx, __dos_critical_error
        popw    %bx
        popw    %ds
        testb   $0x08, %ah
        jz      1f
        movb    $3, %al
        iret
1:      pushw   %bp
        pushw   %bx
        movw    %sp, %bp
        movw    %cs, %bx
        cmpw    %bx, 30(%bp)            # the caller's return: CS
        jne     2f
        movw    28(%bp), %bx            # and IP
        cmpw    $0x21CD, %cs:-2(%bx)
        jne     2f
        popw    %bx
        popw    %bp
        addw    $6, %sp                 # DOS's return address and flags
        popw    %ax
        popw    %bx
        popw    %cx
        popw    %dx
        popw    %si
        popw    %di
        popw    %bp
        popw    %ds
        popw    %es
        pushw   %bp
        movw    %sp, %bp
        orb     $1, 6(%bp)              # the carry, in the caller's flags
        popw    %bp
        movw    $83, %ax
        iret
2:      popw    %bx
        popw    %bp
        movb    $2, %al
        iret

# Where DOS goes once the program has ended, however it ended (the PSP's
# terminate address, which DOS jumps to after freeing the program's
# memory, still intact): on the program's own stack, the exit hooks not yet
# run are run, then on to the address DOS had there, on the stack DOS gave.
        .section .text.__dos_terminate,"ax",@progbits
        .globl  __dos_terminate
__dos_terminate:
        cli
        movw    %ss, %cs:parent_ss
        movw    %sp, %cs:parent_sp
        movw    %cs:__dos_data_segment, %ax
        movw    %ax, %ds
        movw    %ax, %es
        movw    %ax, %ss
        movl    $__stack_top, %esp
        sti
        cld
        calll   __dos_terminated
        cli
        movw    %cs:parent_ss, %ss
        movw    %cs:parent_sp, %sp
        sti
        ljmp    *%cs:__dos_parent_terminate
parent_ss:
        .word   0
parent_sp:
        .word   0
        .globl  __dos_parent_terminate
__dos_parent_terminate:
        .long   0
