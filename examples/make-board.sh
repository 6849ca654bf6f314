#!/bin/sh
# Writes a board to try zarn on: drive C of a DOS board copied to Linux.
#
#   examples/make-board.sh [DIRECTORY]            the sample board
#   examples/make-board.sh --areas N DIRECTORY    a board of N areas
#   examples/make-board.sh --help
#
# It writes only into a directory that is new or empty, and refuses any
# other: it never deletes or overwrites a file it did not make.  The sample
# board, examples/board/ by default, is committed as well, so that it ships;
# to write it again after changing it here, remove it first, then commit
# both.
#
#   DIRECTORY/c                   ZARN_DRIVE_C
#   DIRECTORY/c/BBS               the system directory, SYSTEM*.BBS
#   DIRECTORY/c/BBS/Files/...     the file areas
#
# The directories on disk keep the mixed case that copies from DOS end up
# with; the AreaPaths name them in upper case, as DOS wrote them.
#
# The sample board's areas:
#   0   C:\BBS\FILES\SYSOP\         for the sysop's eyes
#   1   C:\BBS\FILES\UPLOADS\       new uploads
#   2   C:\BBS\FILES\GAMES\         games
#   3   C:\BBS\FILES\UTILS\         utilities
#   5   C:\                         the root of drive C
#   7   C:\BBS\FILES\PROGRAMS.OLD\  a directory name with an extension
#   8   C:\BBS\FILES\TEXT\          no dir.bbs: no description line
#   9   D:\CDROM\                   drive D is not mapped: the run fails
#  12   C:\BBS\FILES\MODEMS\        modem drivers and init strings
#
# With --areas N (1 to 256) the board has areas 0 to 99, then A0, A1, ...
# (an AreaFile's name leaves two characters for the area), each with its
# directory, spelt in upper, lower or mixed case on disk, and a dir.bbs.

set -eu
# Nothing written here may replace an existing file.
set -C
LC_ALL=C
export LC_ALL

me=$(basename "$0")
usage() {
    cat <<EOF
usage: $me [DIRECTORY]           the sample board (default: examples/board)
       $me --areas N DIRECTORY   a board of N areas, 1 to 256
       $me --help                this text

DIRECTORY must be new or empty: nothing in it is deleted or overwritten.
Then, with zarn's shell functions loaded:
  export ZARN_DRIVE_C=DIRECTORY/c
  zarn DIRECTORY/c/BBS
EOF
}
die() { # STATUS MESSAGE
    echo "$me: $2" >&2
    exit "$1"
}

many='' areas=''
while [ $# -gt 0 ]; do
    case $1 in
    -h | --help)
        usage
        exit 0
        ;;
    --areas)
        [ $# -ge 2 ] || die 2 "--areas needs a number of areas, 1 to 256"
        many=1 areas=$2
        shift 2
        ;;
    --areas=*)
        many=1 areas=${1#--areas=}
        shift
        ;;
    --)
        shift
        break
        ;;
    -*)
        usage >&2
        die 2 "unknown option: $1"
        ;;
    *) break ;;
    esac
done
[ $# -le 1 ] || { usage >&2; die 2 "one directory at most"; }
if [ -n "$many" ]; then
    case $areas in
    '' | *[!0-9]*) die 2 "--areas takes a number from 1 to 256, not '$areas'" ;;
    esac
    [ "$areas" -ge 1 ] && [ "$areas" -le 256 ] ||
        die 2 "--areas takes a number from 1 to 256, not $areas"
    [ $# = 1 ] || die 2 "--areas needs the DIRECTORY to write the board into"
fi

here=$(cd "$(dirname "$0")" && pwd)
board=${1:-$here/board}
[ -n "$board" ] || die 2 "the DIRECTORY is empty"

if [ -e "$board" ] || [ -L "$board" ]; then
    [ -d "$board" ] || die 1 "$board exists and is not a directory; name a new or empty one"
    contents=$(ls -A "$board") || die 1 "cannot read $board"
    [ -z "$contents" ] ||
        die 1 "$board is not empty. The board is written only into a new or empty directory, so that nothing in it is deleted or overwritten: remove it yourself, or name another directory."
else
    mkdir -p "$board"
fi
c=$board/c
files=$c/BBS/Files
mkdir "$c" "$c/BBS" "$files"

# An AreaFile: the first 164 bytes hold the area's name and zeros (this
# program reads none of them), then the 40-byte AreaPath padded with zero
# bytes, then 8 zero bytes: 212 bytes in all.  Area 0's is SYSTEM.BBS.
area_file() { # AREA AREAPATH NAME
    name=SYSTEM$1.BBS
    [ "$1" = 0 ] && name=SYSTEM.BBS
    {
        printf '%s' "$3"
        head -c $((164 - ${#3})) /dev/zero
        printf '%s' "$2"
        head -c $((40 - ${#2})) /dev/zero
        head -c 8 /dev/zero
    } >"$c/BBS/$name"
}

# A small text file with DOS line ends, so that `ls` and `cat` show something.
text_file() { # FILE LINE...
    file=$1
    shift
    : >"$file"
    for line in "$@"; do
        printf '%s\r\n' "$line" >>"$file"
    done
}

# dir.bbs: the first line is the area's description.
dir_bbs() { # DIRECTORY LINE...
    dir=$1
    shift
    text_file "$dir/dir.bbs" "$@"
}

# --- A board of N areas -------------------------------------------------------
if [ -n "$many" ]; then
    # The topics in turn: the directory's name in upper, lower and mixed
    # case, and what the area holds.
    topic() { # INDEX: sets upper, lower, mixed, about
        case $(($1 % 12)) in
        0) set -- GAMES games Games 'shareware and freeware games' ;;
        1) set -- UTILS utils Utils 'disk, file and archive tools' ;;
        2) set -- MODEM modem Modem 'drivers, init strings and terminal programs' ;;
        3) set -- TEXT text Text 'text files, lists and guides' ;;
        4) set -- GFX gfx Gfx 'pictures and viewers' ;;
        5) set -- MUSIC music Music 'MOD files and players' ;;
        6) set -- DOS dos Dos 'DOS add-ons and patches' ;;
        7) set -- WIN win Win 'Windows 3.1 programs' ;;
        8) set -- PROG prog Prog 'compilers and source code' ;;
        9) set -- HAM ham Ham 'amateur radio' ;;
        10) set -- DOORS doors Doors 'door games and board tools' ;;
        11) set -- NEWS news News 'newsletters and magazines' ;;
        esac
        upper=$1 lower=$2 mixed=$3 about=$4
    }
    i=0
    while [ "$i" -lt "$areas" ]; do
        if [ "$i" -lt 100 ]; then
            area=$i
        else
            # 100 is A0, 109 A9, 110 B0, ... 255 P5.
            k=$((i - 100))
            area=$(printf '%s' ABCDEFGHIJKLMNOP | cut -c $((k / 10 + 1)))$((k % 10))
        fi
        topic "$i"
        case $((i % 3)) in
        0) dir=$upper$area ;;
        1) dir=$lower$(printf '%s' "$area" | tr A-Z a-z) ;;
        2) dir=$mixed$area ;;
        esac
        area_file "$area" "C:\\BBS\\FILES\\$upper$area\\" "$mixed $area"
        mkdir "$files/$dir"
        dir_bbs "$files/$dir" \
            "$mixed $area - $about" \
            'FILES.LST     What this area holds'
        i=$((i + 1))
    done
    echo "Board of $areas areas written to $board"
    exit 0
fi

# --- The sample board ---------------------------------------------------------
# Git must keep the CR LF line ends and the zero bytes as they are.
printf '* -text\n' >"$board/.gitattributes"

area_file 0 'C:\BBS\FILES\SYSOP\' 'Sysop only'
mkdir "$files/sysop"
dir_bbs "$files/sysop" \
    'Sysop only - keep out' \
    'LOGS.TXT      Where the call logs went'
text_file "$files/sysop/LOGS.TXT" \
    'Call logs are kept on drive D these days.'

area_file 1 'C:\BBS\FILES\UPLOADS\' 'New uploads'
mkdir "$files/Uploads"
dir_bbs "$files/Uploads" \
    'New uploads - not yet checked by the sysop' \
    'WELCOME.TXT   Read this before you upload'
text_file "$files/Uploads/WELCOME.TXT" \
    'Thanks for uploading!' \
    'Files here are checked by the sysop and moved to their area.'
text_file "$files/Uploads/FILE_ID.DIZ" \
    'Upload area description file'

area_file 2 'C:\BBS\FILES\GAMES\' 'Games'
mkdir "$files/games"
dir_bbs "$files/games" \
    'Games - shareware and freeware games' \
    'GAMES.LST     List of the games in this area'
text_file "$files/games/GAMES.LST" \
    'CHESS    A chess program' \
    'LANDER   Land the module on the moon' \
    'MAZE     Find the way out'

area_file 3 'C:\BBS\FILES\UTILS\' 'Utilities'
mkdir "$files/UTILS"
dir_bbs "$files/UTILS" \
    'Utilities - disk, file and archive tools'
text_file "$files/UTILS/UTILS.LST" \
    'DU       Disk usage by directory' \
    'XCOPY2   Copy whole directory trees'

area_file 5 'C:\' 'Whole drive C'
dir_bbs "$c" \
    'The root of drive C - everything on the board'

area_file 7 'C:\BBS\FILES\PROGRAMS.OLD\' 'Old programs'
mkdir "$files/Programs.old"
dir_bbs "$files/Programs.old" \
    'Old programs - kept for those who still run them'
text_file "$files/Programs.old/README.TXT" \
    'Programs that have newer versions elsewhere on the board.'

area_file 8 'C:\BBS\FILES\TEXT\' 'Text files'
mkdir "$files/text"
text_file "$files/text/BBSLIST.TXT" \
    'Other boards in the area:' \
    'The Night Owl   555-0142' \
    'Modem Madness   555-0199'

area_file 9 'D:\CDROM\' 'CD-ROM'

area_file 12 'C:\BBS\FILES\MODEMS\' 'Modems'
mkdir "$files/modems"
dir_bbs "$files/modems" \
    'Modems - drivers, init strings and terminal programs' \
    'INIT.TXT      Init strings for common modems'
text_file "$files/modems/INIT.TXT" \
    'Most Hayes compatibles: ATZ' \
    'If in doubt: AT&F'

echo "Sample board written to $board"
