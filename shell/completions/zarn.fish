# fish completion for zarn and zarn10.  Loaded by `zarn --init fish |
# source`, which prints it after the shell functions, or installed as
# .../fish/vendor_completions.d/zarn.fish and zarn10.fish, where fish loads
# it on the first Tab after either command.
#
#   zarn <Tab>              directories; C:\B<Tab> DOS directories
#   zarn SYSTEM_DIR <Tab>   the areas of SYSTEM_DIR, each with its description
#
# The program answers: the areas come from `zarn --list SYSTEM_DIR`, the
# DOS directories from `zarn --dirs C:\B`.  An alias (alias fa 'zarn
# /srv/bbs/c/BBS') wraps zarn, and so completes as it does.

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
    # fish inserts a completion that starts with ~ as it is, to be expanded
    # to a home directory: such an area is offered only once the word typed
    # so far has its ~ escaped or quoted.
    set -l keep_tilde 0
    string match -qr '^[\\\\\'"]' -- (commandline -ct); and set keep_tilde 1
    # The program itself, not the shell function that wraps it.
    # An empty first field is a file no area opens; \xNN is a byte that had
    # to be escaped in the list, offered as that byte.
    command $words[1] --list $dir 2>/dev/null | awk -F '\t' -v keep_tilde=$keep_tilde '
        $1 != "" && !seen[$1]++ && (keep_tilde || substr($1, 1, 1) != "~") {
            d = $4
            if (d == "") { n = split($2, p, "\\\\"); d = p[n] == "" ? p[n - 1] : p[n] }
            print $1 "\t" d
        }' | while read -l -d \t area desc
        printf '%s\t%s\n' (string unescape -- $area) "$desc"
    end
end

# __zarn_dos_dirs: for a first parameter such as C:\BB, the directories it
# may go on to, in DOS form.
function __zarn_dos_dirs
    set -l words (commandline -opc)
    # The word typed so far, as the program will get it.  A backslash at its
    # end, as in 'C:\BBS\, escapes nothing yet: it is a backslash.
    set -l typed (commandline -ct)
    set -l dos (string unescape -- $typed)
    or set dos (string unescape -- $typed\\)
    or return
    # The program itself, not the shell function that wraps it.
    set -l dirs (command $words[1] --dirs $dos 2>/dev/null)
    # fish ends a word it completes with a space, and closes its quote,
    # unless the word ends in / (among a few others), never after the \ of
    # a DOS directory.  So one directory comes with its own: fish inserts
    # what they share, the directory, and the word stays open for more.
    if test (count $dirs) -eq 1
        command $words[1] --dirs $dirs[1] 2>/dev/null
    end
    printf '%s\n' $dirs
end

function __zarn_area_expected
    test (count (commandline -opc)) -eq 2
end

# The same file serves both commands and so may be loaded twice; the
# completions go in once.
if not complete -c zarn | string match -q '*__zarn_area_expected*'
    complete -c zarn -c zarn10 -f
    complete -c zarn -c zarn10 -n '__fish_is_nth_token 1; and not string match -qr "^[\'\"]?[A-Za-z]:" -- (commandline -ct)' -a '(__fish_complete_directories (commandline -ct))'
    complete -c zarn -c zarn10 -n '__fish_is_nth_token 1' -a '(__zarn_dos_dirs)'
    complete -c zarn -c zarn10 -n __zarn_area_expected -a '(__zarn_areas)'
end
