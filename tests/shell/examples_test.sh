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
#   was, and its --areas board is one the program lists and jumps in;
# - try.sh on a terminal builds the programs alone, never the tests or the
#   DOS programs, and lets the build's progress through (a stand-in cmake);
# - the README's lines for the sample board, run as written, hold for one
#   jump after another;
# - the README puts a sysop's sections within its first 150 lines.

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

# --- try.sh builds the programs alone, and shows how far it got ---------------
# A cmake of our own on PATH records each call and makes stand-ins for the
# programs; a copy of the tree's try.sh runs on a terminal of its own
# (script), in a HOME whose ~/.bashrc ends the shell try.sh opens. The second
# case is a tree whose build directories were configured earlier with the
# tests: what they hold must not bring the tests in.
command -v script >/dev/null || fail "script (util-linux) is not installed"
mkdir "$W/stub" "$W/try-home"
printf 'exit 0\n' >"$W/try-home/.bashrc"
cat >"$W/stub/cmake" <<'STUB'
#!/bin/bash
printf '%s\n' "$*" >>"$ZARN_TEST_CMAKE_LOG"
if [[ $1 == --build ]]; then
  echo '[ 50%] Building CXX object run/CMakeFiles/zarn.dir/main_zarn.cc.o'
  for program in zarn zarn10; do
    printf '#!/bin/sh\n' >"$2/$program" && chmod +x "$2/$program"
  done
  echo '[100%] Built target zarn10'
  exit 0
fi
while (($#)); do
  [[ $1 == -B ]] && { mkdir -p "$2" && touch "$2/CMakeCache.txt"; }
  shift
done
STUB
chmod +x "$W/stub/cmake"
# what|build directories configured before, with the tests
while IFS='|' read -r what before; do
  tree=$W/try-tree
  rm -rf "$tree" "$W/cmake.log"
  mkdir -p "$tree/examples"
  cp "$src/examples/try.sh" "$tree/examples/"
  cp -r "$src/shell" "$tree/"
  for dir in $before; do
    mkdir -p "$tree/$dir" && printf 'BUILD_TESTING:BOOL=ON\n' >"$tree/$dir/CMakeCache.txt"
  done
  out=$(cd "$W/elsewhere" && env -u ZARN_TRY_BINDIR "HOME=$W/try-home" "PATH=$W/stub:$PATH" SHELL=/bin/sh \
    "ZARN_TEST_CMAKE_LOG=$W/cmake.log" script -qefc "bash $(printf '%q' "$tree/examples/try.sh")" /dev/null \
    </dev/null 2>&1)
  status=$?
  ((status == 0)) || fail "try.sh, $what: status $status: $out"
  calls=$(cat "$W/cmake.log" 2>/dev/null)
  configure=$(grep -v -- '^--build' <<<"$calls")
  build=$(grep -- '^--build' <<<"$calls")
  [[ -n $configure ]] || fail "try.sh, $what: never configured the build: $calls"
  while read -r call; do
    [[ -z $call ]] && continue
    [[ " $call " == *' -DBUILD_TESTING=OFF '* && " $call " == *' -DZARN_DOS=OFF '* ]] ||
      fail "try.sh, $what: configured with the tests or the DOS programs: cmake $call"
  done <<<"$configure"
  [[ -n $build ]] || fail "try.sh, $what: built nothing: $calls"
  while read -r call; do
    [[ -z $call || $call == *' --target zarn zarn10' ]] ||
      fail "try.sh, $what: built more than the programs: cmake $call"
  done <<<"$build"
  grep -qF '[ 50%] Building CXX object' <<<"$out" || fail "try.sh, $what: hid the build's progress: $out"
  if [[ " $before " == *' build '* ]]; then
    [[ $(<"$tree/build/CMakeCache.txt") == 'BUILD_TESTING:BOOL=ON' ]] ||
      fail "try.sh, $what: changed build/, which was set up for the tests"
  fi
done <<'CASES'
a fresh tree|
build directories configured with the tests|build build-try
CASES

# --- The README's lines for the sample board, one jump after another --------
# The fenced block after <!-- setup:sample --> in README.md, as written but
# for its build lines (the programs under test stand in for build-try/), run
# in bash from the top of the tree; then two jumps in a row. A drive mapped
# by a relative name would be read from wherever the first jump left the
# shell, and the second would not land.
sample_lines=$(awk '
  index($0, "<!-- setup:sample -->") { found = 1; next }
  found && /^ *```/ { if (inside) exit; inside = 1; next }
  inside' "$src/README.md")
[[ $sample_lines == *ZARN_DRIVE_C=* && $sample_lines == *'$PWD/build-try'* ]] ||
  fail "README: no setup lines for the sample board that map drive C and put build-try/ in PATH: $sample_lines"
{
  grep -v '^cmake ' <<<"${sample_lines//\$PWD\/build-try/$zarn_dir}"
  echo "zarn 'C:\\BBS' 7 >/dev/null 2>&1; echo \"first \$? \$PWD\""
  echo "zarn 'C:\\BBS' 2 >/dev/null 2>&1; echo \"second \$? \$PWD\""
} >"$W/sample.sh"
got=$(cd "$src" && env -i "PATH=/usr/bin:/bin" "HOME=$W/home" "TMPDIR=$W" setsid -w bash "$W/sample.sh" </dev/null 2>&1)
grep -qxF "first 0 $board/c/BBS/Files/Programs.old" <<<"$got" &&
  grep -qxF "second 0 $board/c/BBS/Files/games" <<<"$got" ||
  fail "the README's sample-board lines, then zarn 'C:\\BBS' 7 and zarn 'C:\\BBS' 2: $got"

# --- The README: a sysop's way through it comes first --------------------------
# It opens with the two commands; what a sysop needs to set up a real board
# and to read what a run said starts within its first 150 lines.
opening=$(awk '/^```/ { if (inside) exit; inside = 1; next } inside' "$src/README.md")
grep -qF 'bash examples/try.sh' <<<"$opening" && grep -qF 'bash tests/run-all.sh' <<<"$opening" ||
  fail "README: its first block is not the two commands: $opening"
for heading in 'Setup for a real board' 'Statuses' 'Troubleshooting'; do
  line=$(grep -n -m1 "^## $heading" "$src/README.md" | cut -d: -f1)
  [[ -n $line ]] || { fail "README: no section '$heading'"; continue; }
  ((line < 150)) || fail "README: the section '$heading' starts at line $line, not within the first 150"
done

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
