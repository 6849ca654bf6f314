// CRITERR: what DOS does for a drive that is not ready, which DOSBox never
// does: a resident int 21h hook that, for a change of directory (3Bh) or a
// search (4Eh) on a path that starts with the chosen drive, raises int 24h
// with the registers DOS sets and acts on the answer as DOS does.
//
//   CRITERR d F   arms drive d (letter), Fail allowed (AH = 38h: fail,
//                 retry and ignore allowed, a read in the data area);
//                 installs the resident part on the first call
//   CRITERR d A   the same with Fail not allowed (AH = 30h)
//   CRITERR d T   as F, then the program is ended as for an Abort, whatever
//                 the answer: an end that DOS forces
//   CRITERR d B   as A, but int 24h is raised on a stack of the tool's own
//                 with nothing of the caller's below it: a handler can only
//                 answer
//   CRITERR d F n only for the first n such calls (1 to 9)
//   CRITERR /S file  writes what happened to `file` and disarms
//
// Arming also sets int 24h to a stand-in of the tool's own (it answers Fail
// and counts its calls), the way COMMAND.COM's would be there, and BREAK
// on, and keeps int 1Bh, 23h, 24h and BREAK as they then are.
//
// DOS's answers (a Fail where Fail is not allowed is taken as Abort, as
// DOS does; a handler may also return to the caller itself, with what it
// finds on the stack, and never answer): 0 ignore (the call returns as done), 1 retry (raised again;
// after 3 the call fails), 2 abort (the program is ended, int 21h AH=4Ch,
// status 0, through the PSP's terminate address), 3 fail (carry, AX = 83).
//
// The status file: raised (word), last answer (byte), calls to the stand-in
// (word), then int 1Bh, 23h, 24h (segment:offset, 3 dwords) and BREAK
// (byte) as armed, and the same as they are at /S: 31 bytes.
        .code16
        .set    MAGIC_IN, 0xC24C
        .set    MAGIC_OUT, 0x4CC2

        .section .text.start,"ax"
        .globl  _start
_start:
        jmp     transient

// ---------------------------------------------------------------- resident
old21:  .long   0
drive:  .byte   0       // upper-case letter, 0: disarmed
flags:  .byte   0
limit:  .byte   0       // calls left to raise on, 0: every call
spent:  .byte   0       // the calls given by `limit` have been raised on
force:  .byte   0       // end the program after the answer, as DOS may
bare:   .byte   0       // raise it on the tool's own stack
saved_ss: .word 0
saved_sp: .word 0
        .space  64
bare_top:
tries:  .byte   0
act:    .byte   0
stat:
raised: .word   0
answer: .byte   0xFF
own24:  .word   0
before: .space  13
after:  .space  13
devhdr: .word   0xFFFF, 0xFFFF, 0x0000, 0, 0   // a block device's header
        .space  8

handler21:
        cmp     $MAGIC_IN, %ax
        jne     1f
        mov     $MAGIC_OUT, %ax
        push    %cs
        pop     %es
        iret
1:      cmpb    $0, %cs:drive
        je      chain
        cmp     $0x3B, %ah
        je      2f
        cmp     $0x4E, %ah
        jne     chain
2:      push    %bx
        mov     %dx, %bx
        cmpb    $':', 1(%bx)
        jne     3f
        mov     (%bx), %bl
        and     $0xDF, %bl
        cmp     %cs:drive, %bl
        jne     3f
        cmpb    $0, %cs:spent
        jne     3f
        cmpb    $0, %cs:limit
        je      raise
        decb    %cs:limit
        jnz     raise
        movb    $1, %cs:spent           // the last one
        jmp     raise
3:      pop     %bx
chain:  ljmp    *%cs:old21

raise:  // BX pushed; below DOS's return, a handler finds the caller's
        // registers as they were at its int 21h (AX on top, ES last), then
        // the caller's return, as DOS leaves them. A retry raises it again,
        // at most 3 times.
        pop     %bx
        push    %es
        push    %ds
        push    %bp
        push    %di
        push    %si
        push    %dx
        push    %cx
        push    %bx
        push    %ax
        movb    $3, %cs:tries
again:  incw    %cs:raised
        mov     %cs:flags, %ah
        mov     %cs:drive, %al
        sub     $'A', %al
        mov     $0x0002, %di            // drive not ready
        push    %cs
        pop     %bp
        mov     $devhdr, %si
        cmpb    $0, %cs:bare
        jne     7f
        int     $0x24
        jmp     8f
7:      cli                             // a stack of nothing but zeros
        mov     %ss, %cs:saved_ss
        mov     %sp, %cs:saved_sp
        push    %cs
        pop     %ss
        mov     $bare_top, %sp
        sti
        int     $0x24
        cli
        mov     %cs:saved_ss, %ss
        mov     %cs:saved_sp, %sp
        sti
8:      mov     %al, %cs:answer
        cmp     $3, %al                 // a Fail DOS did not allow: Abort
        jne     5f
        testb   $0x08, %cs:flags
        jnz     5f
        mov     $2, %al
5:      cmpb    $0, %cs:force           // an end DOS forces, whatever the answer
        je      6f
        mov     $2, %al
6:      cmp     $1, %al
        jne     4f
        decb    %cs:tries
        jnz     again
        mov     $3, %al                 // retried enough: fail it
4:      mov     %al, %cs:act
        pop     %ax
        pop     %bx
        pop     %cx
        pop     %dx
        pop     %si
        pop     %di
        pop     %bp
        pop     %ds
        pop     %es
        cmpb    $0, %cs:act
        je      ignored
        cmpb    $2, %cs:act
        je      aborted
        mov     $83, %ax                // failed on int 24h
        stc
        lret    $2
ignored:
        xor     %ax, %ax
        clc
        lret    $2
aborted:
        mov     $0x4C00, %ax
        jmp     chain

// The stand-in for a handler that is not the program's.
handler24:
        incw    %cs:own24
        mov     $3, %al
        iret

// ES:DI = where to keep int 1Bh, 23h, 24h and BREAK.
vectors:
        push    %es
        mov     $0x351B, %ax
        call    1f
        mov     $0x3523, %ax
        call    1f
        mov     $0x3524, %ax
        call    1f
        pop     %es
        mov     $0x3300, %ax
        int     $0x21
        mov     %dl, %es:(%di)
        ret
1:      push    %es
        push    %di
        int     $0x21
        mov     %es, %dx
        pop     %di
        pop     %es
        mov     %bx, %es:(%di)
        mov     %dx, %es:2(%di)
        add     $4, %di
        ret
resident_end:

// --------------------------------------------------------------- transient
transient:
        cld
        mov     $0x81, %si
        call    skip_blanks
        cmpb    $'/', (%si)
        jne     arm
        add     $2, %si
        call    skip_blanks
        call    name_at_si
        jc      usage
        call    find_resident
        jc      not_installed
        movb    $0, %es:drive
        mov     $after, %di
        call    vectors
        mov     $0x3C00, %ax
        xor     %cx, %cx
        mov     $name, %dx
        int     $0x21
        jc      io_error
        mov     %ax, %bx
        push    %ds
        push    %es
        pop     %ds
        mov     $0x4000, %ax
        mov     $31, %cx
        mov     $stat, %dx
        int     $0x21
        pop     %ds
        jc      io_error
        mov     $0x3E00, %ax
        int     $0x21
        mov     $0x4C00, %ax
        int     $0x21

arm:    lodsb
        and     $0xDF, %al
        cmp     $'A', %al
        jb      usage
        cmp     $'Z', %al
        ja      usage
        mov     %al, letter
        call    skip_blanks
        lodsb
        and     $0xDF, %al
        mov     $0x38, %ah
        movb    $0, forced
        movb    $0, bared
        cmp     $'F', %al
        je      1f
        movb    $1, forced
        cmp     $'T', %al
        je      1f
        movb    $0, forced
        mov     $0x30, %ah
        cmp     $'A', %al
        je      1f
        movb    $1, bared
        cmp     $'B', %al
        jne     usage
1:      mov     %ah, mode
        call    skip_blanks
        lodsb
        sub     $'0', %al
        cmp     $9, %al
        jbe     6f
        xor     %al, %al                // no count: every call
6:      mov     %al, count
        call    find_resident
        jnc     2f
        movb    $1, install
        push    %cs
        pop     %es
2:      // the stand-in, in the resident copy: DOS puts int 24h back from
        // the PSP when this program ends, so it goes there too
        movw    $handler24, 0x12
        mov     %es, 0x14
        mov     $0x2524, %ax
        push    %ds
        push    %es
        pop     %ds
        mov     $handler24, %dx
        int     $0x21
        pop     %ds
        mov     $0x3301, %ax            // BREAK ON
        mov     $1, %dl
        int     $0x21
        cli
        mov     letter, %al
        mov     %al, %es:drive
        mov     mode, %al
        mov     %al, %es:flags
        mov     count, %al
        mov     %al, %es:limit
        mov     forced, %al
        mov     %al, %es:force
        mov     bared, %al
        mov     %al, %es:bare
        movb    $0, %es:spent
        movw    $0, %es:raised
        movb    $0xFF, %es:answer
        movw    $0, %es:own24
        sti
        mov     $before, %di
        call    vectors
        cmpb    $0, install
        jne     install_now
        mov     $0x4C00, %ax
        int     $0x21

install_now:
        mov     $0x3521, %ax
        int     $0x21
        mov     %bx, old21
        mov     %es, old21+2
        mov     $0x2521, %ax
        mov     $handler21, %dx
        int     $0x21
        mov     $0x3100, %ax
        mov     $resident_end + 15, %dx
        shr     $4, %dx
        int     $0x21

#include "transient.inc"
        find_resident_on 0x21

usage:
        mov     $msg_usage, %dx
        jmp     fail
not_installed:
        mov     $msg_none, %dx
        jmp     fail
io_error:
        mov     $msg_io, %dx
        jmp     fail

msg_usage:  .ascii "usage: CRITERR drive F|A|T|B [count] | CRITERR /S statusfile\r\n$"
msg_none:   .ascii "CRITERR: not resident\r\n$"
msg_io:     .ascii "CRITERR: cannot write the file\r\n$"
install:    .byte 0
letter:     .byte 0
mode:       .byte 0
forced:     .byte 0
bared:      .byte 0
count:      .byte 0
name:       .space 80
