#!/bin/bash
# The sample board and examples/try.sh, as the README shows them:
#
#   examples_test.sh ZARN_DIR ZARN10_DIR SOURCE_DIR
#
# - every area of the board leads where the README says, through
#   shell/zarn.sh;
# - try.sh without a terminal says so and what to run instead (on a
#   terminal it is tested in tests/pty/examples_test.cc);
# - examples/board is still exactly what examples/make-board.sh writes;
# - make-board.sh refuses a directory that is not empty and leaves it as it
#   was, and its --areas board is one the program lists and jumps in.

set -u
export LC_ALL=C

zarn_dir=$1 zarn10_dir=$2 src=$3
board=$src/examples/board

command -v setsid >/dev/null || { echo "SKIP: setsid is not installed"; exit 77; }

W=$(mktemp -d "${TMPDIR:-/tmp}/zarn-examples-test.XXXXXX") || exit 1
trap 'rm -rf "$W"' EXIT
mkdir "$W/home" "$W/elsewhere"

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# --- Every area --------------------------------------------------------------
# area|status|directory below the board's drive C (- for the start)
areas=(
  '0|0|BBS/Files/sysop'
  '1|0|BBS/Files/Uploads'
  '2|0|BBS/Files/games'
  '3|0|BBS/Files/UTILS'
  '5|0|'
  '7|0|BBS/Files/Programs.old'
  '8|0|BBS/Files/text'
  '9|15|-'
  '12|0|BBS/Files/modems'
)
{
  echo '. "$1/shell/zarn.sh"'
  for a in "${areas[@]}"; do
    IFS='|' read -r area _ _ <<<"$a"
    echo "cd \"\$2\"; zarn \"\$3\" $area >/dev/null 2>&1; echo \"$area \$? \$PWD\""
  done
} >"$W/areas.sh"
got=$(cd "$W/elsewhere" && env -i "PATH=$zarn_dir:$zarn10_dir:$PATH" "HOME=$W/home" \
  "TMPDIR=$W" "ZARN_DRIVE_C=$board/c" setsid -w bash "$W/areas.sh" "$src" "$W/elsewhere" "$board/c/BBS" </dev/null 2>&1)
for a in "${areas[@]}"; do
  IFS='|' read -r area status dir <<<"$a"
  case $dir in
    -) want_dir=$W/elsewhere ;;
    '') want_dir=$board/c ;;
    *) want_dir=$board/c/$dir ;;
  esac
  grep -qxF "$area $status $want_dir" <<<"$got" ||
    fail "area $area: want status $status in $want_dir, got: $(grep "^$area " <<<"$got" || echo "$got")"
done

# --- try.sh without a terminal -------------------------------------------------
# try.sh opens an interactive shell; with standard input a pipe or a file
# (a CI log, an editor's task runner) it says it needs a terminal and what to
# run instead, and ends with 1: no shell, no run that meets the end of its
# input. Its interactive use is tested on a terminal, in tests/pty.
# what|standard input (a file under $W/elsewhere, or - for a pipe of 'pwd')
while IFS='|' read -r what input; do
  if [[ $input == - ]]; then
    out=$(cd "$W/elsewhere" && printf 'pwd\n' | env "HOME=$W/home" "ZARN_TRY_BINDIR=$zarn_dir" \
      setsid -w "$src/examples/try.sh" 2>&1)
  else
    out=$(cd "$W/elsewhere" && env "HOME=$W/home" "ZARN_TRY_BINDIR=$zarn_dir" \
      setsid -w "$src/examples/try.sh" 7 <"$input" 2>&1)
  fi
  status=$?
  ((status == 1)) || fail "try.sh, $what: status $status, not 1: $out"
  grep -qF 'needs a terminal' <<<"$out" || fail "try.sh, $what: does not say it needs a terminal: $out"
  grep -qF "zarn --list 'C:\\BBS'" <<<"$out" && grep -qF 'tests/run-all.sh' <<<"$out" ||
    fail "try.sh, $what: does not say what to run instead: $out"
  grep -qF 'Runtime error' <<<"$out" && fail "try.sh, $what: ran zarn anyway: $out"
done <<'CASES'
standard input a pipe|-
standard input /dev/null, an area given|/dev/null
CASES
[[ -z $(ls -A "$W/elsewhere") ]] || fail "try.sh without a terminal wrote something: $(ls -A "$W/elsewhere")"

# --- The committed board is the generated one, and no run changed it ---------
sh "$src/examples/make-board.sh" "$W/board" >/dev/null || fail "make-board.sh failed"
diff -r "$board" "$W/board" >"$W/diff" || fail "examples/board differs from what make-board.sh writes: $(cat "$W/diff")"

# --- make-board.sh keeps its hands off what it did not make -----------------
mk() { (cd "$W/elsewhere" && sh "$src/examples/make-board.sh" "$@" 2>&1); }
snapshot() { (cd "$1" && find . -printf '%p %y %m %s %T@\n' | sort && find . -type f -exec cksum {} + | sort); }
mkdir -p "$W/mine/sub"
printf 'my notes\n' >"$W/mine/notes.txt"
printf 'kept\n' >"$W/mine/sub/keep"
before=$(snapshot "$W/mine")
# what|arguments (@ stands for the test's directory)
while IFS='|' read -r what args; do
  read -r -a args <<<"$args"
  out=$(mk "${args[@]/#@/$W/}")
  status=$?
  ((status != 0)) || fail "make-board.sh $what: status 0"
  grep -qF 'not empty' <<<"$out" || fail "make-board.sh $what: does not say the directory is not empty: $out"
  [[ $(snapshot "$W/mine") == "$before" ]] || fail "make-board.sh $what changed the directory"
done <<'CASES'
a directory with files|@mine
the same, for a board of many areas|--areas 10 @mine
CASES
out=$(mk "$W/mine/notes.txt")
(($? != 0)) || fail "make-board.sh accepted a file as its directory"
[[ $(snapshot "$W/mine") == "$before" ]] || fail "make-board.sh, given a file, changed it"
out=$(mk --help)
(($? == 0)) && [[ $out == usage:*--areas* ]] || fail "make-board.sh --help: $out"
[[ -z $(ls -A "$W/elsewhere") ]] || fail "make-board.sh --help wrote something: $(ls -A "$W/elsewhere")"
mkdir "$W/empty"
mk "$W/empty" >/dev/null || fail "make-board.sh refused an empty directory"
diff -r "$board" "$W/empty" >/dev/null || fail "the board written into an empty directory is not the sample board"

# --- A board of 100 areas, listed and jumped in -------------------------------
mk --areas 100 "$W/big" >/dev/null || fail "make-board.sh --areas 100 failed"
out=$(cd "$W/elsewhere" && printf '\n42\n' | env "ZARN_DRIVE_C=$W/big/c" "ZARN_CWD_FILE=$W/cwd" \
        setsid -w "$zarn_dir/zarn" "$W/big/c/BBS" 2>&1)
listed=$(grep -oE '(^| )[0-9A-Z]+ =' <<<"$out" | tr -d ' =' | sort -n | paste -sd' ')
[[ $listed == "$(seq 0 99 | paste -sd' ')" ]] || fail "zarn's list of the 100-area board: $listed"
[[ $(<"$W/cwd") == "$W/big/c/BBS/Files/DOS42" ]] ||
  fail "area 42 of the 100-area board: want $W/big/c/BBS/Files/DOS42, got $(<"$W/cwd")"
grep -qF -- '- Dos 42 - DOS add-ons and patches' <<<"$out" || fail "area 42's description: $out"

if ((failures)); then
  echo "$failures failure(s)"
  exit 1
fi
echo "all passed"
