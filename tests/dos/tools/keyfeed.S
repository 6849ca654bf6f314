// KEYFEED: types keys for the program under test, from a script, through
// the BIOS keyboard service (int 16h), as many as the script holds. The
// BIOS keyboard buffer holds 15 keys and DOSBox cannot type by itself, so
// a resident part answers the keyboard reads instead.
//
//   KEYFEED file     loads the script in `file` (installing the resident
//                    part on the first call) and empties the BIOS buffer
//   KEYFEED /S file  writes what became of the last script to `file`
//
// A script is a series of 3-byte items: a kind and a little-endian word.
//   'K' key   the word is what int 16h AH=10h returns: scan code in the
//             high byte, character in the low byte (0 or E0h for cursor
//             and function keys). AH=00h/01h get E0h turned into 0, as the
//             BIOS does for the grey keys.
//   'B' break Ctrl-Break as the BIOS raises it: int 1Bh is called, then a
//             key 0000h is delivered.
//   'C' ^C    int 23h is called, as DOS does once it has seen Ctrl-C.
// A break is raised where the script puts it: in upper case ('B', 'C') when
// the program next waits for a key (AH=00h/10h; a poll before that sees no
// key), as when the user presses it at a prompt; in lower case ('b', 'c')
// at the program's next read or poll (AH=01h/11h), as when it is pressed
// while the program works and polls the keyboard before it writes.
//
// When a program reads a key past the script's end, the program is ended
// with status 254 (unless DOS itself is busy reading: then the read waits,
// and the hang guard around DOSBox ends the session), and the status file
// says so: a test never waits on a key that nobody will type.
//
// The status file holds five little-endian words: items left, keys read,
// polls answered, breaks raised, 1 if a read ran past the end.
        .code16
        .set    MAX_ITEMS, 1024
        .set    MAGIC_IN, 0x4B46        // AX of the "are you there" call
        .set    MAGIC_OUT, 0x464B

        .section .text.start,"ax"
        .globl  _start
_start:
        jmp     transient

// ---------------------------------------------------------------- resident
old16:  .long   0
old1b:  .long   0       // int 1Bh as it was at installation
indos:  .long   0       // DOS's InDOS flag
count:  .word   0       // items in the script
pos:    .word   0       // next item
reads:  .word   0
polls:  .word   0
breaks: .word   0
ranout: .word   0
zero_due: .byte 0       // a Ctrl-Break left its 0000h key to deliver

handler16:
        cmp     $MAGIC_IN, %ax
        jne     1f
        mov     $MAGIC_OUT, %ax
        push    %cs
        pop     %es
        iret
1:      cmp     $0x00, %ah
        je      read
        cmp     $0x10, %ah
        je      read
        cmp     $0x01, %ah
        je      poll
        cmp     $0x11, %ah
        je      poll
        ljmp    *%cs:old16

// The key due next in AX with carry clear, raising any breaks that come
// before it; carry set when the script is used up. Keeps AH's function in
// BL for the E0h rule.
next:
        push    %si
again:  cmpb    $0, %cs:zero_due
        je      2f
        xor     %ax, %ax
        clc
        jmp     9f
2:      mov     %cs:pos, %si
        cmp     %cs:count, %si
        jb      3f
        stc
        jmp     9f
3:      imul    $3, %si, %si
        mov     %cs:script(%si), %al
        cmp     $'K', %al
        jne     10f
        mov     %cs:script+1(%si), %ax
        cmp     $0x10, %bl
        je      8f
        cmp     $0x11, %bl
        je      8f
        cmp     $0xE0, %al
        jne     8f
        test    %ah, %ah
        jz      8f
        xor     %al, %al
8:      clc
        jmp     9f
10:     cmp     $'a', %al       // a break for a waiting program, and
        jae     4f              // this is a poll: no key yet
        cmp     $0x01, %bl
        je      11f
        cmp     $0x11, %bl
        jne     4f
11:     stc
        jmp     9f
4:      incw    %cs:pos
        incw    %cs:breaks
        push    %ax
        push    %bx
        push    %cx
        push    %dx
        push    %di
        push    %bp
        push    %ds
        push    %es
        sti
        or      $0x20, %al
        cmp     $'b', %al
        jne     5f
        movb    $1, %cs:zero_due
        int     $0x1B
        jmp     6f
5:      int     $0x23
6:      cli
        pop     %es
        pop     %ds
        pop     %bp
        pop     %di
        pop     %dx
        pop     %cx
        pop     %bx
        pop     %ax
        jmp     again
9:      pop     %si
        ret

read:
        push    %bx
        mov     %ah, %bl
        call    next
        pop     %bx
        jc      past_end
        incw    %cs:reads
        cmpb    $0, %cs:zero_due
        je      1f
        movb    $0, %cs:zero_due
        iret
1:      incw    %cs:pos
        iret
past_end:
        movw    $1, %cs:ranout
        push    %ds
        push    %bx
        lds     %cs:indos, %bx
        cmpb    $0, (%bx)
        pop     %bx
        pop     %ds
        jne     1f
        sti
        mov     $0x4CFE, %ax
        int     $0x21
1:      ljmp    *%cs:old16

poll:
        incw    %cs:polls
        push    %bx
        mov     %ah, %bl
        call    next
        pop     %bx
        jc      1f
        push    %bx             // a key: ZF clear
        mov     $1, %bx
        test    %bx, %bx
        pop     %bx
        sti
        lret    $2
1:      ljmp    *%cs:old16      // none: the BIOS says so (its buffer is empty)

script: .space  3 * MAX_ITEMS
resident_end:

// --------------------------------------------------------------- transient
transient:
        mov     $0x81, %si
        call    skip_blanks
        cmpb    $'/', (%si)
        jne     load
        inc     %si
        lodsb
        or      $0x20, %al
        cmp     $'s', %al
        jne     usage
        call    skip_blanks
        call    name_at_si
        jc      usage
        call    find_resident
        jc      not_installed
        // copy the resident counters here, then write them
        push    %ds
        mov     %es, %ax
        mov     %ax, %ds
        mov     count, %ax
        sub     pos, %ax
        mov     reads, %bx
        mov     polls, %cx
        mov     breaks, %dx
        mov     ranout, %di
        pop     %ds
        mov     %ax, status
        mov     %bx, status+2
        mov     %cx, status+4
        mov     %dx, status+6
        mov     %di, status+8
        mov     $0x3C00, %ax
        xor     %cx, %cx
        mov     $name, %dx
        int     $0x21
        jc      io_error
        mov     %ax, %bx
        mov     $0x4000, %ax
        mov     $10, %cx
        mov     $status, %dx
        int     $0x21
        jc      io_error
        mov     $0x3E00, %ax
        int     $0x21
        mov     $0x4C00, %ax
        int     $0x21

load:
        call    name_at_si
        jc      usage
        call    find_resident
        jnc     1f
        // first call: this copy stays resident
        movb    $1, install
        push    %cs
        pop     %es
1:      // read the script into the resident copy's buffer
        mov     $0x3D00, %ax
        mov     $name, %dx
        int     $0x21
        jc      io_error
        mov     %ax, %bx
        push    %ds
        mov     %es, %ax
        mov     %ax, %ds
        mov     $0x3F00, %ax
        mov     $3 * MAX_ITEMS + 1, %cx
        mov     $script, %dx
        int     $0x21
        pop     %ds
        jc      io_error
        cmp     $3 * MAX_ITEMS, %ax
        ja      too_long
        xor     %dx, %dx
        mov     $3, %cx
        div     %cx
        test    %dx, %dx
        jnz     bad_length
        push    %ax
        mov     $0x3E00, %ax
        int     $0x21
        pop     %ax
        cli
        mov     %ax, %es:count
        movw    $0, %es:pos
        movw    $0, %es:reads
        movw    $0, %es:polls
        movw    $0, %es:breaks
        movw    $0, %es:ranout
        movb    $0, %es:zero_due
        sti
        // empty the BIOS buffer: head = tail
        push    %es
        mov     $0x40, %ax
        mov     %ax, %es
        cli
        mov     %es:0x1A, %ax
        mov     %ax, %es:0x1C
        sti
        pop     %es
        cmpb    $0, install
        jne     install_now
        // a program ended by the test may have left Ctrl-Break pointing
        // into memory that is free again: put back the vector of the start
        push    %ds
        lds     %es:old1b, %dx
        mov     $0x251B, %ax
        int     $0x21
        pop     %ds
        mov     $0x4C00, %ax
        int     $0x21

install_now:
        mov     $0x3516, %ax
        int     $0x21
        mov     %bx, old16
        mov     %es, old16+2
        mov     $0x351B, %ax
        int     $0x21
        mov     %bx, old1b
        mov     %es, old1b+2
        mov     $0x3400, %ax
        int     $0x21
        mov     %bx, indos
        mov     %es, indos+2
        mov     $0x2516, %ax
        mov     $handler16, %dx
        int     $0x21
        mov     $0x3100, %ax
        mov     $resident_end + 15, %dx
        shr     $4, %dx
        int     $0x21

#include "transient.inc"
        find_resident_on 0x16

usage:
        mov     $msg_usage, %dx
        jmp     fail
not_installed:
        mov     $msg_none, %dx
        jmp     fail
io_error:
        mov     $msg_io, %dx
        jmp     fail
too_long:
        mov     $msg_long, %dx
        jmp     fail
bad_length:
        mov     $msg_length, %dx
        jmp     fail

msg_usage:  .ascii "usage: KEYFEED script | KEYFEED /S statusfile\r\n$"
msg_none:   .ascii "KEYFEED: not resident\r\n$"
msg_io:     .ascii "KEYFEED: cannot read or write the file\r\n$"
msg_long:   .ascii "KEYFEED: script too long\r\n$"
msg_length: .ascii "KEYFEED: script is not whole 3-byte items\r\n$"
install:    .byte 0
status:     .space 10
name:       .space 80
