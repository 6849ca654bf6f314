#!/bin/sh
# Writes the sample board, examples/board/ (or the directory given), from
# scratch.  The board is committed as well, so that it ships; run this after
# changing it here, and commit both.
#
#   examples/make-board.sh [DIRECTORY]
#
# The board is drive C of a small DOS board copied to Linux:
#
#   board/c                       ZARN_DRIVE_C
#   board/c/BBS                   the system directory, SYSTEM*.BBS
#   board/c/BBS/Files/...         the file areas
#
# The directories on disk keep the mixed case that copies from DOS end up
# with; the AreaPaths name them in upper case, as DOS wrote them.
#
# Areas:
#   0   C:\BBS\FILES\SYSOP\         for the sysop's eyes
#   1   C:\BBS\FILES\UPLOADS\       new uploads
#   2   C:\BBS\FILES\GAMES\         games
#   3   C:\BBS\FILES\UTILS\         utilities
#   5   C:\                         the root of drive C
#   7   C:\BBS\FILES\PROGRAMS.OLD\  a directory name with an extension
#   8   C:\BBS\FILES\TEXT\          no dir.bbs: no description line
#   9   D:\CDROM\                   drive D is not mapped: the run fails
#  12   C:\BBS\FILES\MODEMS\        modem drivers and init strings

set -eu
LC_ALL=C
export LC_ALL

here=$(cd "$(dirname "$0")" && pwd)
board=${1:-$here/board}

rm -rf "$board"
mkdir -p "$board/c/BBS/Files"
c=$board/c
files=$c/BBS/Files

# Git must keep the CR LF line ends and the zero bytes as they are.
printf '* -text\n' >"$board/.gitattributes"

# An AreaFile: the first 164 bytes hold the area's name and zeros (this
# program reads none of them), then the 40-byte AreaPath padded with zero
# bytes, then 8 zero bytes: 212 bytes in all.
area_file() { # NUMBER AREAPATH NAME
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
