# fish completion for zarn and zarn10.  Installed as
# .../fish/vendor_completions.d/zarn.fish and zarn10.fish, where fish loads
# it on the first Tab after either command.
#
#   zarn <Tab>              directories
#   zarn SYSTEM_DIR <Tab>   the area numbers of the area files in SYSTEM_DIR
#
# SYSTEM_DIR may be a host path or a DOS path with a drive letter
# (C:\BBS), found under the directory that ZARN_DRIVE_C names.  Names are
# matched as the program matches them: exactly first, else without regard
# to letter case.

# __zarn_resolve NAME: prints the host directory that NAME leads to.
function __zarn_resolve
    set -l name $argv[1]
    set -l base
    if string match -qr '^[A-Za-z]:' -- $name
        set -l var ZARN_DRIVE_(string upper -- (string sub -l 1 -- $name))
        set -q $var[1]; or return 1
        set base $$var[1]
        set name (string sub -s 3 -- $name)
    else if string match -qr '^[/\\\\]' -- $name
        set base /
    else
        set base $PWD
    end
    test -n "$base" -a -d "$base"; or return 1
    for part in (string split -n -r -- / (string replace -a '\\' / -- $name))
        if not test -e $base/$part
            # Case variants: the first in byte order, as the program takes.
            set -l found
            set -l want (string lower -- $part)
            for entry in (command ls -A -- $base 2>/dev/null | LC_ALL=C command sort)
                if test (string lower -- $entry) = $want
                    set found $entry
                    break
                end
            end
            test -n "$found"; or return 1
            set part $found
        end
        set base (string replace -r '/$' '' -- $base)/$part
        test -d $base; or return 1
    end
    printf '%s\n' $base
end

# __zarn_areas: the area numbers of the area files in the system directory
# on the command line: SYSTEM.BBS is 0, SYSTEMnn.BBS is nn (upper-cased),
# 8.3 names only, each once.
function __zarn_areas
    set -l words (commandline -opc)
    set -q words[2]; or return
    set -l dir $words[2]
    # A leading ~ or ~user, as the shell will expand it.
    if string match -qr '^~' -- $dir
        set -l user (string match -r '^~([^/]*)' -- $dir)[2]
        set -l home $HOME
        if test -n "$user"
            set home (getent passwd -- $user | string split -f 6 :)
        end
        test -n "$home"; and set dir $home(string replace -r '^~[^/]*' '' -- $dir)
    end
    set -l sys (__zarn_resolve $dir); or return
    set -l seen
    for file in $sys/*
        set -l name (string split -r -m 1 / -- $file)[-1]
        # 8.3: SYSTEM, up to two characters that DOS allows in a name, .BBS.
        set -l mid (string match -ri '^system([^\x00-\x20".*+,/:;<=>?\[\\\\\]|]{0,2})\.bbs$' -- $name)[2]
        or continue
        test -f $file; or continue
        set mid (string upper -- $mid)
        test -n "$mid"; or set mid 0
        contains -- $mid $seen; and continue
        set -a seen $mid
        printf '%s\n' $mid
    end
end

function __zarn_area_expected
    test (count (commandline -opc)) -eq 2
end

# The same file serves both commands and so is loaded twice; the
# completions go in once.
if not set -q __zarn_completions
    set -g __zarn_completions zarn zarn10
    for command in $__zarn_completions
        complete -c $command -f
        complete -c $command -n '__fish_is_nth_token 1' -a '(__fish_complete_directories (commandline -ct))'
        complete -c $command -n __zarn_area_expected -a '(__zarn_areas)' -d 'area number'
    end
end
