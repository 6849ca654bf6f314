# zarn shell integration for sh-family shells: bash, zsh, ksh, dash.
#
#   . /usr/share/zarn/zarn.sh        (in ~/.bashrc, ~/.zshrc, ~/.kshrc, $ENV)
#
# Once sourced, `zarn SYSTEM_DIR AREA` and `zarn10 ...` leave the shell in
# the file area's directory, as the current drive and directory outlived the
# program on DOS.  A process cannot change its parent shell's directory, so
# the program writes where it ended up into the file named by ZARN_CWD_FILE,
# and the functions below make the change.
#
# Everything here runs inside the user's own shell, hence:
#
# - No variables.  POSIX has no `local` and ksh93 gives name() functions no
#   local scope, so the parent side keeps its state in the positional
#   parameters, which every shell keeps per call.
# - The temporary file is created, read and removed inside a command
#   substitution.  That subshell sets its own traps without touching the
#   user's and carries on through Ctrl-C and hang-ups until the file is gone,
#   so nothing is left behind even when the calling shell is killed or cuts
#   the function short.
# - Only "STATUS:DIRECTORY." goes through the substitution, on fd 8; the
#   program, and anything else the subshell might print (a user's ERR or
#   DEBUG trap, say), writes to the shell's real standard output.  The dot
#   keeps a line feed that ends a directory name, which a substitution would
#   strip.
# - The shell moves only to an existing absolute directory other than the one
#   it is in, so a run that did not move (the usage text, an unknown area, an
#   unmapped drive) leaves $PWD, its symlinked spelling and $OLDPWD alone.
# - `set -e` and `set -u` in the user's shell must not cut the sequence
#   short: the subshell turns them off for itself, and the parent side runs
#   nothing that can fail outside a condition.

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
# program.  dash cannot parse that form, hence the eval.
if [ -n "${ZSH_VERSION-}" ]; then
    zarn() {
        setopt local_options local_traps
        trap '' INT
        _zarn_jump - zarn "$@"
    }

    zarn10() {
        setopt local_options local_traps
        trap '' INT
        _zarn_jump - zarn10 "$@"
    }
elif case ${KSH_VERSION-} in *' 93'*) true ;; *) false ;; esac; then
    eval 'function zarn { trap : INT; _zarn_jump - zarn "$@"; }
          function zarn10 { trap : INT; _zarn_jump - zarn10 "$@"; }'
elif [ -n "${BASH_VERSION-}" ]; then
    # bash only, where trap -p exists.
    # shellcheck disable=SC3045
    zarn() {
        _zarn_jump "$(trap -p INT)" zarn "$@"
    }

    # shellcheck disable=SC3045
    zarn10() {
        _zarn_jump "$(trap -p INT)" zarn10 "$@"
    }
else
    zarn() {
        _zarn_jump - zarn "$@"
    }

    zarn10() {
        _zarn_jump - zarn10 "$@"
    }
fi

# _zarn_jump SAVED_TRAP PROGRAM [ARG...]: run PROGRAM, follow it, return its
# status.  SAVED_TRAP is bash's `trap -p INT` from before the call, to be put
# back afterwards, or - when the caller looks after the INT trap itself.
_zarn_jump() {
    case $1 in
        -) ;;
        *) trap : INT ;;
    esac
    { set -- "$1" "$(shift; _zarn_run "$@" 8>&1 >&9 9>&-)"; } 9>&1
    case $1 in
        -) ;;
        '') trap - INT ;;
        *) eval "$1" ;;
    esac
    set -- "$2"
    case $1 in
        [0-9]*:*) ;;
        *) set -- "1:." ;;   # the subshell died before it could report
    esac
    set -- "${1%%:*}" "${1#*:}"
    set -- "$1" "${2%.}"
    case $2 in
        /*)
            # -ef is no POSIX test, but every shell this file serves has it.
            # shellcheck disable=SC3013
            if [ -d "$2" ] && ! [ "$2" -ef . ]; then
                if ! _zarn_cd "$2"; then
                    # A jump that did not happen is no success.
                    [ "$1" != 0 ] || set -- 1 "$2"
                fi
            fi
            ;;
    esac
    return "$1"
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

# _zarn_run PROGRAM [ARG...]: runs in a subshell only, with fd 8 the pipe to
# the caller.  Runs PROGRAM with a fresh ZARN_CWD_FILE and writes
# "STATUS:CONTENT." to fd 8, CONTENT being what PROGRAM left in the file.
_zarn_run() {
    if [ -n "${ZSH_VERSION-}" ]; then
        emulate sh
    fi
    set +eu
    # Carry on after a signal until the file is gone.  A trap with a command
    # (an empty one would be inherited as "ignore") is reset for the program,
    # which still gets Ctrl-\, hang-ups and SIGTERM as usual.  INT alone is
    # ignored outright: the program takes it as its break key whatever it
    # inherits, and this shell then has nothing to do when Ctrl-C reaches
    # the whole group but wait for the program's status as at any end.
    trap : HUP QUIT TERM
    trap '' INT
    if ! ZARN_CWD_FILE=$(command mktemp "${TMPDIR:-/tmp}/zarn.XXXXXXXXXX"); then
        printf '1:.' >&8
        return
    fi
    # A relative TMPDIR gives a relative name: made absolute, it names the
    # same file for the program and for the cat below, and the program need
    # not hold on to the directory it started in.
    case $ZARN_CWD_FILE in
        /*) ;;
        *) ZARN_CWD_FILE=$PWD/$ZARN_CWD_FILE ;;
    esac
    export ZARN_CWD_FILE
    command "$@" 8>&-
    set -- "$?" "$(command cat -- "$ZARN_CWD_FILE" 2>/dev/null; printf .)"
    command rm -f -- "$ZARN_CWD_FILE"
    printf '%s:%s' "$1" "$2" >&8
}
