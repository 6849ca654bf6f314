#!/bin/bash
# The sample board and examples/try.sh, as the README shows them:
#
#   examples_test.sh ZARN_DIR ZARN10_DIR SOURCE_DIR
#
# - every area of the board leads where the README says, through
#   shell/zarn.sh;
# - try.sh, started from elsewhere with the programs already built, jumps
#   straight to an area given to it, and to one picked from the list, and
#   leaves its shell there;
# - examples/board is still exactly what examples/make-board.sh writes.

set -u
export LC_ALL=C

zarn_dir=$1 zarn10_dir=$2 src=$3
board=$src/examples/board

for tool in setsid timeout; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done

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
got=$(cd "$W/elsewhere" && timeout 20 env -i "PATH=$zarn_dir:$zarn10_dir:$PATH" "HOME=$W/home" \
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

# --- try.sh ------------------------------------------------------------------
try() { # INPUT [AREA]: try.sh from elsewhere, its shell reading INPUT
  (cd "$W/elsewhere" && printf '%s' "$1" | timeout 20 env "HOME=$W/home" "ZARN_TRY_BINDIR=$zarn_dir" \
    setsid -w "$src/examples/try.sh" "${@:2}" 2>&1)
}
out=$(try $'pwd\nexit\n' 7)
grep -qxF "$board/c/BBS/Files/Programs.old" <<<"$out" || fail "try.sh 7 did not leave its shell in area 7: $out"
grep -qF -- '- Old programs' <<<"$out" || fail "try.sh 7 did not show the area's description: $out"
out=$(try $'\n12\npwd\nexit\n')
grep -qF 'PROGRAMS.OLD' <<<"$out" || fail "try.sh did not list the areas: $out"
grep -qxF "$board/c/BBS/Files/modems" <<<"$out" || fail "try.sh did not leave its shell in the area picked: $out"

# --- The committed board is the generated one, and no run changed it ---------
sh "$src/examples/make-board.sh" "$W/board" >/dev/null || fail "make-board.sh failed"
diff -r "$board" "$W/board" >"$W/diff" || fail "examples/board differs from what make-board.sh writes: $(cat "$W/diff")"

if ((failures)); then
  echo "$failures failure(s)"
  exit 1
fi
echo "all passed"
