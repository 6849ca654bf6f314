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
# program runs under a small sh that ignores Ctrl-C (the program takes it as
# its break key whatever it inherits, and ends with status 255), and the
# function holds a SIGINT handler while it waits, so that fish carries on,
# reads where the program ended and hands back its status, as the sh-family
# functions do.
#
# fish exits at once on SIGHUP, and a closed terminal may reach the program
# only after fish has gone: then nobody would read and remove the file.  So
# the sh removes it on a hang-up itself, and once the program has ended it
# leaves behind a watcher, deaf to hang-ups, that removes the file as soon
# as fish is gone, and ends as soon as fish has removed it.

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
    # One name for the same file wherever the program and the watcher
    # below look for it.
    string match -q -- '/*' $tmpdir
    or set tmpdir $PWD/$tmpdir
    set -l file (command mktemp $tmpdir/zarn.XXXXXXXXXX)
    or begin
        functions --erase __zarn_sigint
        return 1
    end

    command sh -c '
        trap "command rm -f -- \"\$0\"" HUP QUIT TERM
        trap "" INT
        ZARN_CWD_FILE=$0
        export ZARN_CWD_FILE
        command "$@"
        set -- $?
        trap "" HUP INT QUIT TERM
        (
            while [ -e "$0" ] && kill -0 "$PPID" 2>/dev/null; do
                command sleep 0.1
            done
            command rm -f -- "$0"
        ) </dev/null >/dev/null 2>&1 &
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
