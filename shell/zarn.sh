# zarn shell integration for sh-family shells: bash, zsh, ksh, dash.
#
#   eval "$(zarn --init bash)"       (in ~/.bashrc; zsh, ksh, sh alike)
#   . /usr/share/zarn/zarn.sh        (or this file itself, without completion)
#
# Once loaded, `zarn SYSTEM_DIR AREA` and `zarn10 ...` leave the shell in
# the file area's directory, as the current drive and directory outlived the
# program on DOS.  A process cannot change its parent shell's directory, so
# the program writes where it ended up to the descriptor that ZARN_CWD_FD
# names, and the functions below make the change.
#
# Everything here runs inside the user's own shell, hence:
#
# - No variables.  POSIX has no `local` and ksh93 gives name() functions no
#   local scope, so the parent side keeps its state in the positional
#   parameters, which every shell keeps per call.
# - No file.  The program runs inside a command substitution with fd 8 the
#   substitution's own pipe; it writes the directory there at its end, and
#   the subshell adds ":STATUS".  Nothing is created anywhere, so nothing can
#   be left behind, however the run ends.  The status behind the directory
#   also keeps a line feed that ends a directory name, which a substitution
#   would strip.
# - Nothing but that reaches the pipe.  The substitution runs one group,
#   which takes the shell's real standard output (on fd 9) for everything
#   in it: the program, and whatever else the subshell prints, a user's
#   DEBUG, ERR or RETURN trap say.  bash runs a DEBUG trap before each
#   simple command, never before a group.  zsh runs it before the group as
#   well, so the functions have it run after each command instead
#   (no_debug_before_cmd), and the group ends the subshell itself, leaving
#   no command to run it after.  bash's `trap -p INT` is read the same way.
#   What does not read back as a directory and a status is no jump.
# - Standard output reaches the program as the caller left it, closed
#   included, as when the program runs alone (its screen is then the
#   terminal).
# - The shell moves only to an existing absolute directory other than the one
#   it is in, so a run that did not move (the usage text, an unknown area, an
#   unmapped drive) leaves $PWD, its symlinked spelling and $OLDPWD alone.
# - `set -e` and `set -u` in the user's shell must not cut the sequence
#   short: the subshell turns them off for itself, and the parent side runs
#   nothing that can fail outside a condition.
# - An alias named zarn (`alias zarn='zarn C:\\BBS'`, re-read from an rc
#   file) must not be expanded where the functions are defined: bash, zsh
#   and ksh93 define them with `function NAME`, whose name no alias replaces;
#   other shells define them while such an alias is put aside.

# The program takes Ctrl-C as its break key and ends with status 255.  It
# runs inside a command substitution, in the shell's own process group, so
# the shell gets the same SIGINT and would abort the function, reporting 130
# or so in place of 255.  Where the user's INT trap can be put back
# afterwards, another stands in for it while the program runs.  zsh restores
# it by itself (local_traps) and ignores INT meanwhile, so that Ctrl-C does
# not even interrupt its read of the substitution; ksh93 in a `function`
# restores it too, and bash hands it over from `trap -p`, both with a `:`
# trap.  dash cannot read its traps back, nor can the other ksh's be trusted
# to keep them local, so there the shell keeps its own way with Ctrl-C.
#
# ksh93 also needs `function` for `VAR=value zarn ...`: a name() function
# keeps such an assignment after the call and does not export it to the
# program.  dash cannot parse that form, hence the evals.
if [ -n "${ZSH_VERSION-}" ]; then
    eval 'function zarn {
        setopt local_options local_traps no_debug_before_cmd
        trap "" INT
        _zarn_jump - zarn "$@"
    }
    function zarn10 {
        setopt local_options local_traps no_debug_before_cmd
        trap "" INT
        _zarn_jump - zarn10 "$@"
    }'
elif case ${KSH_VERSION-} in *' 93'*) true ;; *) false ;; esac; then
    eval 'function zarn { trap : INT; _zarn_jump - zarn "$@"; }
          function zarn10 { trap : INT; _zarn_jump - zarn10 "$@"; }'
elif [ -n "${BASH_VERSION-}" ]; then
    eval 'function zarn { _zarn_jump trap zarn "$@"; }
          function zarn10 { _zarn_jump trap zarn10 "$@"; }'
else
    # _zarn_define NAME: defines the function NAME, an alias of that name
    # put aside meanwhile; `alias NAME` prints it ready to be read back.
    _zarn_define() {
        set -- "$1" "$(\alias "$1" 2>/dev/null)"
        [ -z "$2" ] || \unalias "$1"
        eval "$1() { _zarn_jump - $1 \"\$@\"; }"
        case $2 in
            '') ;;
            alias\ *) eval "$2" ;;
            *) eval "\\alias $2" ;;
        esac
    }
    _zarn_define zarn
    _zarn_define zarn10
    unset -f _zarn_define
fi

# _zarn_jump TRAP PROGRAM [ARG...]: run PROGRAM, follow it, return its
# status.  TRAP is "trap" where this function stands in for the user's INT
# trap (bash, which has `trap -p`), - where the caller looks after it.
_zarn_jump() {
    # fd 9 carries the caller's standard output into the substitution.  A
    # closed one is the program's alone: /dev/null stands in for the rest.
    if { true 9>&1; } 2>/dev/null; then
        { _zarn_follow open "$@"; } 9>&1
    else
        { _zarn_follow closed "$@"; } 9>/dev/null
    fi
}

# _zarn_follow OUTPUT TRAP PROGRAM [ARG...]: _zarn_jump's work, with fd 9
# the standard output and OUTPUT "closed" when the program gets none.
_zarn_follow() {
    # SAVED OUTPUT TRAP PROGRAM [ARG...]: SAVED is bash's INT trap from
    # before the call, to be put back afterwards, or -.
    case $2 in
        trap)
            # shellcheck disable=SC3045  # bash only
            set -- "$({ trap -p INT >&8; } 8>&1 >&9 9>&-)" "$@"
            trap : INT
            ;;
        *) set -- - "$@" ;;
    esac
    # SAVED PROGRAM DIRECTORY:STATUS, DIRECTORY empty when the program
    # wrote none.
    set -- "$1" "$4" "$({ shift; _zarn_run "$@"; exit; } 8>&1 >&9 9>&-)"
    case $1 in
        -) ;;
        '') trap - INT ;;
        *) eval "$1" ;;
    esac
    # PROGRAM STATUS DIRECTORY.  No status: the subshell died before it
    # could report, or more than the program's text came back; either way
    # nothing can be read back.
    set -- "$2" "${3##*:}" "${3%:*}"
    case $2 in
        '' | *[!0-9]*) set -- "$1" 1 "?" ;;
    esac
    case $3 in
        '') ;;
        /*)
            # -ef is no POSIX test, but every shell this file serves has it.
            # shellcheck disable=SC3013
            if [ -d "$3" ]; then
                if ! [ "$3" -ef . ] && ! _zarn_cd "$3"; then
                    # A jump that did not happen is no success.
                    [ "$2" != 0 ] || set -- "$1" 1
                fi
            elif [ "$2" = 0 ]; then
                printf '%s: the directory the run ended in is gone; the shell stays where it was\n' "$1" >&2
                set -- "$1" 1
            fi
            ;;
        *)
            printf '%s: could not read back the directory the run ended in; the shell stays where it was\n' "$1" >&2
            [ "$2" != 0 ] || set -- "$1" 1
            ;;
    esac
    return "$2"
}

# The shell's own cd, whatever alias or function named cd the user has: the
# backslash keeps an alias from being expanded where this file is read, and
# `command` (zsh: `builtin`) passes over functions.
if [ -n "${ZSH_VERSION-}" ]; then
    # shellcheck disable=SC3044  # zsh only: its `command` looks for a program
    _zarn_cd() { \builtin cd -- "$1" || return; }
else
    _zarn_cd() { \command cd -- "$1" || return; }
fi

# _zarn_run OUTPUT TRAP PROGRAM [ARG...]: runs in a subshell only, with fd 8
# the pipe to the caller.  Runs PROGRAM, which writes the directory it ended
# in to fd 8, then adds ":STATUS" there.
_zarn_run() {
    if [ -n "${ZSH_VERSION-}" ]; then
        emulate sh
    fi
    set +eu
    # INT is ignored: the program takes it as its break key whatever it
    # inherits, and this shell then has nothing to do when Ctrl-C reaches
    # the whole group but wait for the program's status as at any end.
    trap '' INT
    ZARN_CWD_FD=8
    export ZARN_CWD_FD
    case $1 in
        closed) exec >&- ;;
    esac
    shift 2
    command "$@"
    printf ':%s' "$?" >&8
}
