# bash completion for zarn and zarn10                       -*- shell-script -*-
#
# Installed as .../bash-completion/completions/zarn and .../zarn10, where
# bash-completion loads it on the first Tab after either command.  It can
# also be sourced by hand; then, for an alias that supplies the system
# directory (alias fa='zarn /srv/bbs/c/BBS'):
#
#     complete -F _zarn fa
#
#   zarn <Tab>              directories (C:\\B<Tab>: DOS directories)
#   zarn SYSTEM_DIR <Tab>   the area numbers of the area files in SYSTEM_DIR
#
# The areas come from `zarn --list SYSTEM_DIR`, so they are what the
# program finds.  SYSTEM_DIR may be a host path or a DOS path with a drive
# letter (C:\BBS), and the first parameter completes in that form too,
# through ZARN_DRIVE_C.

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

# _zarn_areas PROGRAM SYSTEM_DIR: the areas of SYSTEM_DIR, each once, in
# the array _zarn_found, as the program itself lists them: it knows the
# board's name rules, and the completion follows them by asking it.
_zarn_areas()
{
    local area rest seen=' '
    _zarn_found=()
    while IFS=$'\t' read -r area rest; do
        [[ $seen == *" $area "* ]] && continue
        seen+="$area "
        _zarn_found+=("$area")
    done < <(command "$1" --list "$2" 2>/dev/null)
}

# _zarn_dos_dirs WORD: for a DOS path such as C:\BB, the directories it
# may go on to, in DOS form (C:\BBS\), in the array _zarn_found; the
# drive is found through ZARN_DRIVE_<L>, names without regard to case.
_zarn_dos_dirs()
{
    local word=$1 var root rest dir
    _zarn_found=()
    var=${word:0:1}
    var=ZARN_DRIVE_${var^}
    root=${!var-}
    [[ -n $root && -d $root ]] || return
    rest=${word:2}
    rest=${rest//\\//}
    local head=${word%"${word##*[\\/]}"} part=${rest##*/} dirs=${rest%/*}
    [[ $rest == */* ]] || { dirs=; head=${word:0:2}\\; }
    local restore
    restore=$(shopt -p nocaseglob nullglob dotglob failglob)
    [[ $- == *f* ]] && restore+=$'\nset -f'
    set +f
    shopt -u failglob
    shopt -s nocaseglob nullglob
    shopt -u dotglob
    for dir in "$root/${dirs:+$dirs/}$part"*/; do
        dir=${dir%/}
        _zarn_found+=("$head${dir##*/}\\")
    done
    eval "$restore"
}

_zarn()
{
    local cur REPLY word i line rest
    local -a words=()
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

    # An alias that supplies the system directory: complete what it stands for.
    if [[ -n ${BASH_ALIASES[${words[0]}]+set} ]]; then
        local -a expansion
        read -r -a expansion <<<"${BASH_ALIASES[${words[0]}]}"
        if ((${#expansion[@]})); then
            words=("${expansion[@]}" "${words[@]:1}")
            ((cword += ${#expansion[@]} - 1))
        fi
    fi

    cur=${words[cword]}
    case $cword in
        1)
            _zarn_dequote "$cur"
            if [[ $REPLY == [A-Za-z]:* ]]; then
                # bash splits the word at the colon: what replaces the
                # last piece is what follows the colon.
                local LC_ALL=C typed=$REPLY area quoted
                _zarn_dos_dirs "$typed"
                COMPREPLY=()
                compopt -o nospace 2>/dev/null
                for area in "${_zarn_found[@]}"; do
                    if [[ ${COMP_WORDS[COMP_CWORD]} == [\'\"]* ]]; then
                        quoted=${COMP_WORDS[COMP_CWORD]:0:1}$area
                    else
                        printf -v quoted '%q' "${area#??}"
                        [[ ${COMP_WORDS[COMP_CWORD]} == : ]] && quoted=:$quoted
                    fi
                    COMPREPLY+=("$quoted")
                done
            elif declare -F _filedir >/dev/null; then
                _filedir -d
            else
                compopt -o filenames 2>/dev/null
                _zarn_dequote "$cur"
                mapfile -t COMPREPLY < <(compgen -d -- "$REPLY")
            fi
            ;;
        2)
            COMPREPLY=()
            local LC_ALL=C area quoted _zarn_found
            _zarn_dequote "${words[1]}"
            _zarn_areas "${words[0]}" "$REPLY"
            _zarn_dequote "$cur"
            # Areas in either case, as typed at the prompt.
            for area in "${_zarn_found[@]}"; do
                if [[ ${area:0:${#REPLY}} == "${REPLY^^}" || ${area:0:${#REPLY}} == "$REPLY" ]]; then
                    printf -v quoted '%q' "$area"
                    COMPREPLY+=("$quoted")
                fi
            done
            ;;
    esac
    return 0
}

complete -F _zarn zarn zarn10
