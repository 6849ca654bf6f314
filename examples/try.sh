#!/bin/bash
# Try zarn on the sample board without installing anything:
#
#   examples/try.sh [AREA]
#
# Builds zarn and zarn10 alone (Release; no tests, no DOS programs) into
# build-try/ of the source tree, showing the build's progress, then opens an
# interactive bash with the programs first in PATH, the shell functions of
# shell/zarn.sh loaded and drive C mapped to the sample board, and runs
# `zarn` there: press Enter for the list of areas, pick one, and the shell is
# left in that area's directory.  With AREA it jumps there straight away.
# `exit` ends that shell and returns to where you started.
#
# ZARN_TRY_BINDIR=DIR uses the programs already built in DIR and builds
# nothing.  It needs a terminal: without one it says what to run instead and
# ends with status 1.

set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd -P)
board=$repo/examples/board
area=${1-}

if [[ $# -gt 1 || $area == -* ]]; then
    echo "usage: $0 [AREA]" >&2
    exit 2
fi

# The shell this opens, and zarn's prompt in it, read the keyboard: with
# standard input a pipe or a file (a CI log, an editor's task runner) bash
# would run that input as commands and zarn would meet its end at once.
if [[ ! -t 0 ]]; then
    cat >&2 <<EOF
$0: needs a terminal: it opens an interactive shell on the sample board,
and standard input is not a terminal. Run it from a terminal, or try the
programs one command at a time (from $repo):

  cmake -S . -B build-try -DBUILD_TESTING=OFF -DZARN_DOS=OFF
  cmake --build build-try -j2 --target zarn zarn10
  export ZARN_DRIVE_C="\$PWD/examples/board/c"   # absolute: a jump changes \$PWD
  build-try/zarn --list 'C:\BBS'      # every area of the sample board
  build-try/zarn --path 'C:\BBS' 7    # where area 7 leads
  build-try/zarn 'C:\BBS' 7           # the jump (this shell stays put)

or build and run every test: bash tests/run-all.sh
EOF
    exit 1
fi

tmp=$(mktemp -d "${TMPDIR:-/tmp}/zarn-try.XXXXXX")
trap 'rm -rf "$tmp"' EXIT

if [[ -n ${ZARN_TRY_BINDIR-} ]]; then
    bindir=$(cd "$ZARN_TRY_BINDIR" && pwd -P)
else
    # The programs alone: the test suite and the DOS programs are most of a
    # full build, and trying needs neither. A build directory of its own,
    # configured each time, so that whatever build/ was set up for (the
    # tests, the package with its DOS programs) stays as it was.
    bindir=$repo/build-try
    echo "Configuring zarn and zarn10 in $bindir ..."
    if ! cmake -S "$repo" -B "$bindir" -DCMAKE_BUILD_TYPE=Release \
            -DBUILD_TESTING=OFF -DZARN_DOS=OFF >"$tmp/configure.log" 2>&1; then
        cat "$tmp/configure.log" >&2
        echo "$0: configuring the build failed (above)" >&2
        exit 1
    fi
    # The build's own lines, one per step with its percentage, show how far
    # it got: the first build takes a few minutes.
    echo "Building zarn and zarn10 (a few minutes the first time, seconds after):"
    if ! cmake --build "$bindir" -j2 --target zarn zarn10; then
        echo "$0: the build failed (above)" >&2
        exit 1
    fi
fi
for program in zarn zarn10; do
    if [[ ! -x $bindir/$program ]]; then
        echo "$0: no $program in $bindir" >&2
        exit 1
    fi
done

# The shell's start-up file: the user's own first, then ours on top.
{
    echo '[[ -f ~/.bashrc ]] && . ~/.bashrc'
    printf 'PATH=%q:$PATH\n' "$bindir"
    printf '. %q\n' "$repo/shell/zarn.sh"
    printf 'export ZARN_DRIVE_C=%q\n' "$board/c"
    printf 'PS1="(zarn) ${PS1-\\$ }"\n'
    # Each line within 80 columns, the board's path on its own.
    printf 'echo %q\n' \
        "The sample board's drive C is" \
        "  $board/c" \
        "Its areas are 0 1 2 3 5 7 8 9 12. Try zarn 'C:\\BBS' 7, zarn10 'C:\\BBS'," \
        "or zarn 'C:\\BBS' alone for the list. 'exit' takes you back."
    printf 'zarn %q%s\n' "$board/c/BBS" "${area:+ $(printf '%q' "$area")}"
} >"$tmp/bashrc"

status=0
bash --rcfile "$tmp/bashrc" -i || status=$?
exit "$status"
