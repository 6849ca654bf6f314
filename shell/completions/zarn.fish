# fish completion for zarn and zarn10.  Installed as
# .../fish/vendor_completions.d/zarn.fish and zarn10.fish, where fish loads
# it on the first Tab after either command.
#
#   zarn <Tab>              directories; C:\B<Tab> DOS directories
#   zarn SYSTEM_DIR <Tab>   the areas of SYSTEM_DIR, each with its description
#
# The areas come from `zarn --list SYSTEM_DIR`, so they are what the
# program finds, by its own name rules.  A DOS path (C:\BBS) is found
# through ZARN_DRIVE_C.

# __zarn_areas: "area<TAB>description" for the system directory on the
# command line: the dir.bbs line, or else the last directory of the area
# path.  Each area once.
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
    # The program itself, not the shell function that wraps it.
    command $words[1] --list $dir 2>/dev/null | awk -F '\t' '
        !seen[$1]++ {
            d = $4
            if (d == "") { n = split($2, p, "\\\\"); d = p[n] == "" ? p[n - 1] : p[n] }
            print $1 "\t" d
        }'
end

# __zarn_dos_dirs: for a first parameter such as C:\BB, the directories
# it may go on to, in DOS form, through ZARN_DRIVE_<L>.
function __zarn_dos_dirs
    set -l word (commandline -ct | string unescape)
    string match -qr '^[A-Za-z]:' -- $word; or return
    set -l var ZARN_DRIVE_(string upper -- (string sub -l 1 -- $word))
    set -q $var; or return
    set -l root $$var
    test -d "$root"; or return
    set -l rest (string replace -a '\\' / -- (string sub -s 3 -- $word))
    set -l head (string sub -l 2 -- $word)\\
    set -l dirs ''
    set -l part $rest
    if string match -q '*/*' -- $rest
        set head (string match -r '^.*[\\\\/]' -- $word)
        set dirs (string replace -r '/[^/]*$' '' -- $rest)/
        set part (string replace -r '^.*/' '' -- $rest)
    end
    set -l want (string lower -- $part)
    for entry in $root/$dirs*/
        set -l name (string replace -r '/$' '' -- $entry | string replace -r '^.*/' '')
        if string match -q -- "$want*" (string lower -- $name)
            printf '%s%s\\\\\n' $head $name
        end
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
        complete -c $command -n '__fish_is_nth_token 1; and not string match -qr "^[\'\"]?[A-Za-z]:" -- (commandline -ct)' -a '(__fish_complete_directories (commandline -ct))'
        complete -c $command -n '__fish_is_nth_token 1' -a '(__zarn_dos_dirs)'
        complete -c $command -n __zarn_area_expected -a '(__zarn_areas)'
    end
end
