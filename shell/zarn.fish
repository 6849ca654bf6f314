# zarn shell integration for fish.
#
#   source /usr/share/zarn/zarn.fish      (in ~/.config/fish/config.fish)
#
# Once sourced, `zarn SYSTEM_DIR AREA` and `zarn10 ...` leave the shell in
# the file area's directory, as the current drive and directory outlived the
# program on DOS.  A process cannot change its parent shell's directory, so
# the program writes where it ended up into the file named by ZARN_CWD_FILE,
# and the functions below make the change.
#
# fish ends a function at once when a command it waits for dies of SIGINT,
# and a fish that is not interactive also when it gets SIGINT itself.  So the
# program runs under a small sh that never dies of Ctrl-C: its trap (reset
# for the program, which still gets the signal) removes the file as soon as
# the sh sees one, so nothing is left behind even if fish goes away
# meanwhile.  fish then finds no file and stays where it is.
#
# fish also exits at once on SIGHUP and SIGTERM, so a terminal closed just
# as the program ends would leave the file behind.  While the function runs,
# handlers keep fish going to the end of its cleanup; a hang-up is then
# passed on to fish itself.

function zarn --description 'Jump to a file area of the board'
    __zarn_jump zarn $argv
end

function zarn10 --description 'Jump to a file area of the board (1.0 list)'
    __zarn_jump zarn10 $argv
end

function __zarn_jump --description 'Run a zarn program and follow it'
    # While a handler takes SIGINT, fish carries on, and the function can
    # hand back the program's own break status.
    function __zarn_sigint --on-signal SIGINT
    end
    function __zarn_sighup --on-signal SIGHUP --on-signal SIGTERM
        set -g __zarn_ended $argv[1]
    end

    set -l tmpdir /tmp
    if set -q TMPDIR[1]; and test -n "$TMPDIR"
        set tmpdir $TMPDIR
    end
    # A relative name would be taken from the area's directory.
    string match -q -- '/*' $tmpdir
    or set tmpdir $PWD/$tmpdir
    set -l file (command mktemp $tmpdir/zarn.XXXXXXXXXX)
    or begin
        __zarn_forget_handlers
        return 1
    end

    command sh -c '
        trap "command rm -f -- \"\$0\"" HUP INT QUIT TERM
        ZARN_CWD_FILE=$0
        export ZARN_CWD_FILE
        command "$@"
    ' $file $argv
    set -l result $status

    # -N keeps a line feed that ends a directory name.  An empty file gives
    # no element at all, hence the count.
    set -l dir (command cat -- $file 2>/dev/null | string collect -N)
    command rm -f -- $file
    if __zarn_forget_handlers
        return $result
    end

    # Only a move to another existing directory is followed, so a run that
    # did not move leaves $PWD (its symlinked spelling too) and dirprev alone.
    if test (count $dir) -eq 1
        and string match -q -- '/*' $dir
        and test -d $dir
        set -l there (builtin realpath -- $dir 2>/dev/null | string collect -N)
        set -l here (builtin realpath -- . 2>/dev/null | string collect -N)
        if test "$there" != "$here"
            and not cd $dir
            # A jump that did not happen is no success.
            test $result -ne 0
            or set result 1
        end
    end
    return $result
end

# Removes the handlers of __zarn_jump.  When a hang-up or SIGTERM came while
# they held it back, sends it again to fish, unless the user has a handler of
# their own for it (which has run already), and returns 0.
function __zarn_forget_handlers
    functions --erase __zarn_sigint __zarn_sighup
    set -q __zarn_ended
    or return 1
    set -l sig $__zarn_ended
    set -e __zarn_ended
    if not functions --handlers-type signal | string match -q -r -- "^$sig "
        command kill -s $sig $fish_pid
    end
    return 0
end
