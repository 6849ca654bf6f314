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
# fish also exits at once on SIGHUP, and a closed terminal reaches the
# program only as a failed read, after fish has gone: so the sh also removes
# the file when the program has ended and fish, which would have read and
# removed it, is gone.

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

    set -l tmpdir /tmp
    if set -q TMPDIR[1]; and test -n "$TMPDIR"
        set tmpdir $TMPDIR
    end
    # A relative name would be taken from the area's directory.
    string match -q -- '/*' $tmpdir
    or set tmpdir $PWD/$tmpdir
    set -l file (command mktemp $tmpdir/zarn.XXXXXXXXXX)
    or begin
        functions --erase __zarn_sigint
        return 1
    end

    command sh -c '
        trap "command rm -f -- \"\$0\"" HUP INT QUIT TERM
        ZARN_CWD_FILE=$0
        export ZARN_CWD_FILE
        command "$@"
        set -- $?
        kill -0 "$PPID" 2>/dev/null || command rm -f -- "$0"
        exit "$1"
    ' $file $argv
    set -l result $status
    functions --erase __zarn_sigint

    # -N keeps a line feed that ends a directory name.  An empty file gives
    # no element at all, hence the count.
    set -l dir (command cat -- $file 2>/dev/null | string collect -N)
    command rm -f -- $file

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
