# bash completion for zarn and zarn10                       -*- shell-script -*-
#
# Loaded by `eval "$(zarn --init bash)"`, which prints it after the shell
# functions, or installed as .../bash-completion/completions/zarn and
# .../zarn10, where bash-completion loads it on the first Tab after either
# command.
#
#   zarn <Tab>              directories (C:\\B<Tab>: DOS directories)
#   zarn SYSTEM_DIR <Tab>   the area numbers of the area files in SYSTEM_DIR
#   fa <Tab>                the same, for an alias such as fa='zarn /srv/bbs/c/BBS'
#                           or fa='ZARN_DRIVE_C=/srv/bbs/c zarn C:\BBS'
#
# The program answers: the areas come from `zarn --list SYSTEM_DIR`, the
# DOS directories from `zarn --dirs C:\\B`.  What is left here is bash's
# part: putting the words back together, and quoting what is offered so
# that the completed word, run as it stands, hands zarn the name as it is.

# _zarn_dequote WORD: WORD as the shell will hand it to the program, in
# REPLY: quotes and backslash escapes removed, a leading ~ or ~user
# expanded.  Nothing in WORD is run.
_zarn_dequote()
{
    local word=$1 out='' quote='' c user home i
    if [[ $word == '~'* ]]; then
        user=${word%%/*}
        user=${user#'~'}
        if [[ -z $user ]]; then
            home=$HOME
        elif [[ $user != *[!A-Za-z0-9._-]* ]]; then
            eval "home=~$user"
            [[ $home == '~'* ]] && home=
        fi
        if [[ -n $home ]]; then
            out=$home
            word=${word:${#user}+1}
        fi
    fi
    for ((i = 0; i < ${#word}; i++)); do
        c=${word:i:1}
        case $quote in
            \')
                if [[ $c == \' ]]; then quote=; else out+=$c; fi
                ;;
            \")
                if [[ $c == \" ]]; then
                    quote=
                elif [[ $c == \\ && ${word:i+1:1} == [\$\`\"\\] ]]; then
                    out+=${word:i+1:1}
                    ((i++))
                else
                    out+=$c
                fi
                ;;
            *)
                case $c in
                    \' | \") quote=$c ;;
                    \\) out+=${word:i+1:1}; ((i++)) ;;
                    *) out+=$c ;;
                esac
                ;;
        esac
    done
    REPLY=$out
}

# _zarn_quote QUOTE TEXT: TEXT as it must be written after the opening
# QUOTE (' or ", or nothing), in REPLY.  Readline adds the closing quote
# to a single match.  Within double quotes a backslash is doubled, so that
# the one that ends a DOS directory does not escape the closing quote, and
# a ! is written outside them, where history expansion leaves it alone.
_zarn_quote()
{
    case $1 in
        \') REPLY=${2//\'/\'\\\'\'} ;;
        \")
            REPLY=${2//\\/\\\\}
            REPLY=${REPLY//\$/\\\$}
            REPLY=${REPLY//\`/\\\`}
            REPLY=${REPLY//\"/\\\"}
            REPLY=${REPLY//!/\"\\!\"}
            ;;
        *) printf -v REPLY '%q' "$2" ;;
    esac
}

# _zarn_split TEXT: the words of TEXT, as the shell splits them, in
# _zarn_raw: at blanks outside quotes, each word still quoted as written.
# Nothing in TEXT is run.  Status 1 when TEXT is more than one simple
# command (an operator, a redirection), or holds a command substitution,
# whose words only running it would tell: completion does not follow it.
_zarn_split()
{
    local text=$1 word='' quote='' c i started=''
    _zarn_raw=()
    for ((i = 0; i < ${#text}; i++)); do
        c=${text:i:1}
        if [[ $quote != \' && ( $c == \` || ${text:i:2} == \$\( ) ]]; then
            return 1
        fi
        if [[ -n $quote ]]; then
            word+=$c
            if [[ $c == "$quote" ]]; then
                quote=
            elif [[ $quote == \" && $c == \\ ]]; then
                word+=${text:i+1:1}
                ((i++))
            fi
            continue
        fi
        case $c in
            ' ' | $'\t')
                [[ -n $started ]] && _zarn_raw+=("$word")
                word='' started=''
                ;;
            \\)
                # A backslash before a line end joins the lines.
                [[ ${text:i+1:1} == $'\n' ]] || { word+=$c${text:i+1:1}; started=1; }
                ((i++))
                ;;
            \' | \") quote=$c word+=$c started=1 ;;
            \; | \& | \| | \< | \> | \( | \) | $'\n') return 1 ;;
            \#) [[ -n $started ]] || break; word+=$c ;;
            *) word+=$c started=1 ;;
        esac
    done
    [[ -n $started ]] && _zarn_raw+=("$word")
    return 0
}

# _zarn_alias NAME: what the alias NAME runs, followed through aliases as
# the shell does, when that is one simple command: its words dequoted
# (_zarn_dequote) in _zarn_argv, the command first, and the assignments
# before the command, NAME=value dequoted, in _zarn_env.  Status 1 when
# NAME is no alias, or stands for more than a simple command.
_zarn_alias()
{
    local name=$1 seen=' ' i
    local -a raw rest=()
    _zarn_argv=() _zarn_env=()
    [[ -n ${BASH_ALIASES[$name]+set} ]] || return 1
    # An alias's first word is an alias in turn, but never the same one.
    while [[ -n ${BASH_ALIASES[$name]+set} && $seen != *" $name "* ]]; do
        seen+="$name "
        _zarn_split "${BASH_ALIASES[$name]}" || return 1
        raw=("${_zarn_raw[@]}")
        for ((i = 0; i < ${#raw[@]}; i++)); do
            [[ ${raw[i]} =~ ^[A-Za-z_][A-Za-z0-9_]*\+?= ]] || break
            _zarn_dequote "${raw[i]#*=}"
            _zarn_env+=("${raw[i]%%=*}=$REPLY")
        done
        ((i < ${#raw[@]})) || return 1
        rest=("${raw[@]:i+1}" "${rest[@]}")
        name=${raw[i]}
    done
    _zarn_dequote "$name"
    _zarn_argv=("$REPLY")
    for name in "${rest[@]}"; do
        _zarn_dequote "$name"
        _zarn_argv+=("$REPLY")
    done
}

# _zarn_ask ARG...: the answer of the program on the command line (the
# program itself, not the shell function that wraps it) to ARG, with the
# assignments of its alias in its environment, as they are when it runs.
_zarn_ask()
{
    local assignment
    (
        for assignment in "${_zarn_env[@]}"; do
            export "${assignment?}"
        done
        command "${_zarn_argv[0]}" "$@"
    ) 2>/dev/null
}

_zarn()
{
    local cur REPLY word i line rest area quote
    local -a words=() found=() _zarn_raw=() _zarn_argv=() _zarn_env=()
    local cword=-1
    # bash splits C:\BBS at the colon; put the words back together the way
    # the shell will pass them, by what touches in the command line.
    line=${COMP_LINE-}
    for ((i = 0; i < ${#COMP_WORDS[@]}; i++)); do
        word=${COMP_WORDS[i]}
        if [[ -n $line ]]; then
            rest=${line#"${line%%[![:space:]]*}"}
            if ((i > 0 && ${#rest} == ${#line})); then
                words[${#words[@]} - 1]+=$word
                line=${rest#"$word"}
                ((i == COMP_CWORD)) && cword=$((${#words[@]} - 1))
                continue
            fi
            line=${rest#"$word"}
        fi
        words+=("$word")
        ((i == COMP_CWORD)) && cword=$((${#words[@]} - 1))
    done
    ((cword >= 0)) || return 0

    # The words as the program gets them, in _zarn_argv.  An alias that
    # supplies the system directory, or drives in assignments before the
    # command: complete what it stands for.
    cur=${words[cword]}
    if _zarn_alias "${words[0]}"; then
        ((cword += ${#_zarn_argv[@]} - 1))
    else
        _zarn_dequote "${words[0]}"
        _zarn_argv=("$REPLY")
    fi
    for word in "${words[@]:1}"; do
        _zarn_dequote "$word"
        _zarn_argv+=("$REPLY")
    done

    COMPREPLY=()
    case $cword in
        1)
            _zarn_dequote "$cur"
            if [[ $REPLY == [A-Za-z]:* ]]; then
                mapfile -t found < <(_zarn_ask --dirs "$REPLY")
                compopt -o nospace 2>/dev/null
                word=${COMP_WORDS[COMP_CWORD]}
                quote=${cur:0:1}
                [[ $quote == [\'\"] ]] || quote=
                for area in "${found[@]}"; do
                    _zarn_quote "$quote" "$area"
                    if [[ -n $quote ]]; then
                        # Readline replaces the word from its opening quote.
                        COMPREPLY+=("$quote$REPLY")
                    else
                        # bash split the word at the colon: what replaces
                        # the last piece is what follows the colon.
                        _zarn_quote '' "${area#??}"
                        [[ $word == : ]] && REPLY=:$REPLY
                        COMPREPLY+=("$REPLY")
                    fi
                done
            elif declare -F _filedir >/dev/null; then
                _filedir -d
            else
                compopt -o filenames 2>/dev/null
                mapfile -t COMPREPLY < <(compgen -d -- "$REPLY")
            fi
            ;;
        2)
            local LC_ALL=C typed
            local -A seen=()
            mapfile -t found < <(_zarn_ask --list "${_zarn_argv[1]}")
            _zarn_dequote "$cur"
            typed=$REPLY
            # Areas in either case, as typed at the prompt; each once.  An
            # empty field is a file no area opens; \xNN is a byte that had
            # to be escaped in the list, handed to the program as that byte.
            for area in "${found[@]}"; do
                area=${area%%$'\t'*}
                [[ -n $area ]] || continue
                printf -v area '%b' "$area"
                [[ -n ${seen[x$area]-} ]] && continue
                seen[x$area]=1
                if [[ ${area:0:${#typed}} == "${typed^^}" || ${area:0:${#typed}} == "$typed" ]]; then
                    _zarn_quote '' "$area"
                    COMPREPLY+=("$REPLY")
                fi
            done
            ;;
    esac
    return 0
}

# _zarn_default COMMAND: the completion of a command that has none yet.  An
# alias for zarn or zarn10 (alias fa='zarn /srv/bbs/c/BBS', or with
# assignments in front) gets zarn's, and 124 has bash ask again; anything
# else goes to what completed such commands before (bash-completion's
# loader, say).
_zarn_default()
{
    local REPLY
    local -a _zarn_raw=() _zarn_argv=() _zarn_env=()
    if _zarn_alias "$1"; then
        case ${_zarn_argv[0]} in
            zarn | zarn10 | */zarn | */zarn10)
                complete -F _zarn -- "$1" && return 124
                ;;
        esac
    fi
    _zarn_default_before "$@"
}

complete -F _zarn zarn zarn10

# Puts _zarn_default in front of the completion that commands without one
# had, once: loaded again, it must not call itself.
_zarn_hook_default()
{
    local before
    before=$(complete -p -D 2>/dev/null)
    [[ $before == *' _zarn_default '* ]] && return
    before=${before#*-F }
    before=${before%% *}
    [[ -z $before || $before == complete ]] && before=false
    eval "_zarn_default_before() { $before \"\$@\"; }"
    complete -D -F _zarn_default -o bashdefault -o default
}
_zarn_hook_default
unset -f _zarn_hook_default
