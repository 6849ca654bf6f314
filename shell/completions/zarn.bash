# bash completion for zarn and zarn10                       -*- shell-script -*-
#
# Installed as .../bash-completion/completions/zarn and .../zarn10, where
# bash-completion loads it on the first Tab after either command.  It can
# also be sourced by hand; then, for an alias that supplies the system
# directory (alias fa='zarn /srv/bbs/c/BBS'):
#
#     complete -F _zarn fa
#
#   zarn <Tab>              directories
#   zarn SYSTEM_DIR <Tab>   the area numbers of the area files in SYSTEM_DIR
#
# SYSTEM_DIR may be a host path or a DOS path with a drive letter
# (C:\BBS), found under the directory that ZARN_DRIVE_C names.  Names are
# matched as the program matches them: exactly first, else without regard
# to letter case.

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

# _zarn_resolve NAME: the host directory that NAME leads to, in REPLY;
# fails when there is none.  A name that starts with a drive letter and a
# colon is taken from the root of that drive's ZARN_DRIVE_<L> directory.
_zarn_resolve()
{
    local name=$1 base part entry found var
    local -a parts entries
    REPLY=
    if [[ $name == [A-Za-z]:* ]]; then
        var=${name:0:1}
        var=ZARN_DRIVE_${var^}
        base=${!var-}
        [[ -n $base ]] || return 1
        name=${name:2}
    elif [[ $name == [/\\]* ]]; then
        base=/
    else
        base=$PWD
    fi
    [[ -d $base ]] || return 1
    # Both "/" and "\" separate directories.
    # shellcheck disable=SC2141
    IFS='/\' read -r -d '' -a parts <<<"$name"
    for part in "${parts[@]}"; do
        part=${part%$'\n'}
        [[ -n $part ]] || continue
        if [[ ! -e $base/$part ]]; then
            # Case variants: the first in byte order, as the program takes.
            found=
            entries=("$base"/* "$base"/.*)
            for entry in "${entries[@]}"; do
                entry=${entry##*/}
                if [[ $entry == "$part" ]]; then
                    found=$entry
                    break
                fi
            done
            [[ -n $found ]] || return 1
            part=$found
        fi
        base=${base%/}/$part
        [[ -d $base ]] || return 1
    done
    REPLY=$base
}

# _zarn_areas DIR: the area numbers of the area files in DIR, in the array
# _zarn_found: SYSTEM.BBS is 0, SYSTEMnn.BBS is nn (upper-cased), for 8.3
# names only, each once.
_zarn_areas()
{
    local dir=$1 file name mid seen=' '
    _zarn_found=()
    for file in "$dir"/*; do
        name=${file##*/}
        [[ $name == SYSTEM*.BBS && -f $file ]] || continue
        mid=${name:6:${#name}-10}
        ((${#mid} <= 2)) || continue
        # No dot, blank or character that DOS forbids in a name.
        [[ $mid == *[[:cntrl:]\ \"*+,./:\;\<=\>?\[\\\]\|]* ]] && continue
        mid=${mid^^}
        [[ -n $mid ]] || mid=0
        [[ $seen == *" $mid "* ]] && continue
        seen+="$mid "
        _zarn_found+=("$mid")
    done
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
            if declare -F _filedir >/dev/null; then
                _filedir -d
            else
                compopt -o filenames 2>/dev/null
                _zarn_dequote "$cur"
                mapfile -t COMPREPLY < <(compgen -d -- "$REPLY")
            fi
            ;;
        2)
            COMPREPLY=()
            # ASCII letter case only, names in byte order, as on DOS; the
            # user's own glob settings are put back afterwards.
            local LC_ALL=C restore area quoted _zarn_found
            restore=$(shopt -p nocasematch nullglob dotglob nocaseglob failglob)
            [[ $- == *f* ]] && restore+=$'\nset -f'
            shopt -s nocasematch nullglob
            shopt -u dotglob nocaseglob failglob
            set +f
            _zarn_dequote "${words[1]}"
            if _zarn_resolve "$REPLY"; then
                _zarn_areas "$REPLY"
                _zarn_dequote "$cur"
                for area in "${_zarn_found[@]}"; do
                    if [[ ${area:0:${#REPLY}} == "$REPLY" ]]; then
                        printf -v quoted '%q' "$area"
                        COMPREPLY+=("$quoted")
                    fi
                done
            fi
            eval "$restore"
            ;;
    esac
    return 0
}

complete -F _zarn zarn zarn10
