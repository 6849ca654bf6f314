# zarn shell integration for fish.
#
#   zarn --init fish | source            (in ~/.config/fish/config.fish)
#   source /usr/share/zarn/zarn.fish     (or this file itself, without completion)
#
# Once loaded, `zarn SYSTEM_DIR AREA` and `zarn10 ...` leave the shell in
# the file area's directory, as the current drive and directory outlived the
# program on DOS.  A process cannot change its parent shell's directory, so
# the program writes where it ended up to the descriptor that ZARN_CWD_FD
# names, a pipe that `read` takes in in fish itself, and the functions below
# make the change.  No file is created, so none can be left behind.
#
# fish ends a function at once when a command it waits for dies of SIGINT,
# and a fish that is not interactive also when it gets SIGINT itself.  So the
# program runs under a small sh that ignores Ctrl-C (the program takes it as
# its break key whatever it inherits, and ends with status 255), and the
# function holds a SIGINT handler while it waits, so that fish carries on,
# reads where the program ended and hands back its status, as the sh-family
# functions do.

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

    # Descriptor 3 is a pipe to read, which takes everything up to the end
    # (-z: no line ends a NUL-free text), a line feed that ends a directory
    # name included.
    set -l dir
    ZARN_CWD_FD=3 command sh -c 'trap "" INT; exec "$@"' sh $argv 3>| read -z dir
    set -l result $pipestatus[1]
    functions --erase __zarn_sigint

    # Only a move to another existing directory is followed, so a run that
    # did not move leaves $PWD (its symlinked spelling too) and dirprev alone.
    # A directory that cannot be read back, or is gone, is no jump.
    if test -z "$dir"
        # None written: an option's answer, a run in a removed directory.
    else if not string match -q -- '/*' $dir
        printf '%s: could not read back the directory the run ended in; the shell stays where it was\n' $argv[1] >&2
        test $result -ne 0
        or set result 1
    else if not test -d $dir
        if test $result -eq 0
            printf '%s: the directory the run ended in is gone; the shell stays where it was\n' $argv[1] >&2
            set result 1
        end
    else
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
