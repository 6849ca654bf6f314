#!/bin/bash
# The shell integration in a real shell: sourced from shell/, it must leave the
# shell in the area's directory, hand back the program's status, create no
# file anywhere (the program hands the directory over on a descriptor) and
# leave no variable behind, keep the user's traps and options, and survive
# SIGINT.
#
#   shell_test.sh SHELL ZARN_DIR ZARN10_DIR SOURCE_DIR
#
# SHELL is bash, dash, zsh, ksh or fish; the ZARN dirs hold the built
# programs; SOURCE_DIR is the top of the source tree.  Exit status 77 when
# SHELL is not installed.
#
# Every shell runs in a session of its own with no controlling terminal and
# standard input from a file or FIFO, so the programs use their line mode
# (screen = standard output, keyboard = standard input) and never touch the
# terminal of whoever runs the tests.

set -u
export LC_ALL=C

sh=$1 zarn_dir=$2 zarn10_dir=$3 src=$4

if ! command -v "$sh" >/dev/null 2>&1; then
  echo "SKIP: $sh is not installed"
  exit 77
fi
for tool in setsid mkfifo ps; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done

W=$(mktemp -d "${TMPDIR:-/tmp}/zarn-shell-test.XXXXXX") || exit 1
trap 'rm -rf "$W"' EXIT

failures=0
fail() {
  echo "FAIL [$sh]: $*"
  failures=$((failures + 1))
}

case $sh in
  fish) flavour=fish; integration=$src/shell/zarn.fish ;;
  *) flavour=posix; integration=$src/shell/zarn.sh ;;
esac

# --- The board ---------------------------------------------------------------
# An AreaFile: 164 leading bytes (the area's name, then zeros), the 40-byte
# AreaPath padded with zero bytes, 8 trailing zero bytes.
area_file() { # FILE AREAPATH NAME
  {
    printf '%s' "$3"
    head -c $((164 - ${#3})) /dev/zero
    printf '%s' "$2"
    head -c $((40 - ${#2})) /dev/zero
    head -c 8 /dev/zero
  } >"$1"
}

# The drive root's name holds a space, quotes and a dollar sign, and the
# directories on disk differ in case from the AreaPaths, as on a board copied
# from DOS.  Area 9's directory name ends in a line feed, next to a directory
# of the same name without it: dropping trailing newlines lands in the wrong
# one.
C="$W/drive c 'q' \$x"
SYS=$C/bbs/Sys
FILES=$C/bbs/Files
SPACE="$C/bbs/My Files"
ODD=$C/bbs/Odd$'\n'
mkdir -p "$SYS" "$FILES" "$SPACE" "$ODD" "$C/bbs/Odd" "$W/tmp" "$W/out" "$W/home" "$W/run"
chmod 700 "$W/run"  # else fish keeps its runtime files in TMPDIR
# TMPDIR is empty and read-only: nothing may be made there, nor anywhere.
chmod 555 "$W/tmp"
# A TMPDIR that holds a line feed, beside a file named by its first line:
# no function may take the one for the other.
NLTMP=$W/nl/a$'\n'b
mkdir "$W/nl" && : >"$W/nl/a"
# The shell starts in a directory reached through a symbolic link: a run
# that does not move must keep that spelling of $PWD.
START=$W/start
mkdir "$W/start.real" "$W/start.real/rel" && ln -s start.real "$START"
printf 'Files area seven\r\nsecond line\r\n' >"$FILES/dir.bbs"
printf 'Spaced out\r\n' >"$SPACE/dir.bbs"
area_file "$SYS/SYSTEM.BBS" 'C:\' 'Root'
area_file "$SYS/SYSTEM3.BBS" 'C:\BBS\GONE\' 'Gone'
area_file "$SYS/SYSTEM4.BBS" 'D:\FILES\' 'Unmapped drive'
area_file "$SYS/SYSTEM5.BBS" 'E:\FILES\' 'Drive E'
area_file "$SYS/SYSTEM7.BBS" 'C:\BBS\FILES\' 'Files'
area_file "$SYS/SYSTEM8.BBS" 'C:\BBS\MY FILES\' 'My files'
area_file "$SYS/SYSTEM9.BBS" $'C:\\BBS\\ODD\n\\' 'Odd'

# A stand-in that writes what it is told to ZARN_CWD_FD, for the contents
# the real programs never write.
mkdir "$W/stub"
cat >"$W/stub/zarn" <<'EOF'
#!/bin/sh
printf '%s' "$ZT_STUB_WRITE" >&"$ZARN_CWD_FD"
exit "${ZT_STUB_STATUS:-42}"
EOF
# The real program behind a wrapper that tells its process id.
mkdir "$W/wrap"
cat >"$W/wrap/zarn" <<'EOF'
#!/bin/sh
echo $$ >"$ZT_W/pid.new" && mv "$ZT_W/pid.new" "$ZT_W/pid"
exec "$ZT_ZARN_DIR/zarn" "$@"
EOF
chmod +x "$W/stub/zarn" "$W/wrap/zarn"

fingerprint() {
  (cd "$C" && find . -print0 | sort -z | xargs -0 stat -c '%n %s %Y %a' && find . -type f -print0 | sort -z | xargs -0 cat | cksum)
}
board_before=$(fingerprint)

# The shell's environment: only what the test gives it.
export ZT_W=$W ZT_OUT=$W/out ZT_SYS=$SYS ZT_C=$C ZT_FILES=$FILES ZT_SPACE=$SPACE ZT_ODD=$ODD
export ZT_START=$START ZT_INTEGRATION=$integration ZT_ZARN_DIR=$zarn_dir ZT_NLTMP=$NLTMP
export ZT_DOS_SYS='C:\BBS\SYS'
base_env=(env -i "PATH=$zarn_dir:$zarn10_dir:$PATH" "HOME=$W/home" "TMPDIR=$W/tmp"
  "XDG_RUNTIME_DIR=$W/run" "ZARN_DRIVE_C=$C" LC_ALL=C)
for v in ${!ZT_@}; do base_env+=("$v=${!v}"); done

# Without an inherited "ignore", so the shells can trap SIGINT.
default_signals=()
env --default-signal=INT,QUIT true 2>/dev/null && default_signals=(env '--default-signal=INT,QUIT')

case $sh in
  zsh) shell_cmd=(zsh -f) ;;
  fish) shell_cmd=(fish --no-config) ;;
  bash) shell_cmd=(bash --norc --noprofile) ;;
  *) shell_cmd=("$sh") ;;
esac

run_shell() { # SCRIPT INPUT OUTPUT [ENV...]: one shell, in a session of its own
  local script=$1 input=$2 output=$3
  shift 3
  "${default_signals[@]}" "${base_env[@]}" "$@" setsid -w "${shell_cmd[@]}" "$script" <"$input" >"$output" 2>&1
}

# --- Jumps, statuses and what they leave behind ------------------------------
# id|description|command|status|directory variable|text in the output
# (- for no output at all)
# The command is written for both shell families; $ZT_... are the test's.
cases=(
  'case1|zarn jumps to an area whose directory differs in case|zarn "$ZT_SYS" 7|0|ZT_FILES|- Files area seven'
  'case2|zarn10 jumps the same|zarn10 "$ZT_SYS" 7|0|ZT_FILES|Version 1.0 '
  'case3|a DOS system path, an area path with a space|zarn "$ZT_DOS_SYS" 8|0|ZT_SPACE|- Spaced out'
  'case4|a directory name that ends in a line feed|zarn10 "$ZT_SYS" 9|0|ZT_ODD|Jumping to Area No. 9'
  'case5|area 0, the root of drive C|zarn "$ZT_SYS" 0|0|ZT_C|Jumping to Area No. 0 in C: !'
  'case6|missing directory: status 3, the shell follows to the drive selected|zarn "$ZT_SYS" 3|3|ZT_C|Runtime error 003'
  'case7|unmapped drive: status 15, the shell stays|zarn10 "$ZT_SYS" 4|15|ZT_START|Runtime error 015'
  'case8|unknown area: status 66, the shell stays|zarn "$ZT_SYS" 42|66|ZT_START|Could not find'
  'case9|no parameters: the usage text, status 64, the shell stays|zarn|64|ZT_START|needs more parameters'
  'case10|an assignment before the call reaches the program|ZARN_DRIVE_E="$ZT_C/bbs" zarn "$ZT_SYS" 5|0|ZT_FILES|- Files area seven'
  'case11|content that does not exist: stays, status passed on|PATH="$ZT_W/stub:$PATH" ZT_STUB_WRITE="$ZT_W/nowhere" zarn|42|ZT_START|-'
  'case12|content that is a file: stays|PATH="$ZT_W/stub:$PATH" ZT_STUB_WRITE="$ZT_FILES/dir.bbs" zarn|42|ZT_START|-'
  'case13|a TMPDIR that does not exist takes no part|TMPDIR="$ZT_W/no such dir" zarn "$ZT_SYS" 7|0|ZT_FILES|- Files area seven'
  'case14|a relative TMPDIR takes no part|TMPDIR=rel zarn "$ZT_SYS" 7|0|ZT_FILES|- Files area seven'
  'case15|a TMPDIR with a line feed takes no part|TMPDIR="$ZT_NLTMP" zarn10 "$ZT_SYS" 7|0|ZT_FILES|- Files area seven'
  'case16|the caller'"'"'s descriptor of the number the function uses takes no part|zarn "$ZT_SYS" 7 FD>"$ZT_W/fd"|0|ZT_FILES|- Files area seven'
  'case17|content that is no directory after a status of 0: stays, no success, a reason|PATH="$ZT_W/stub:$PATH" ZT_STUB_STATUS=0 ZT_STUB_WRITE="dbg$ZT_FILES" zarn|!0|ZT_START|could not read back the directory'
  'case18|a directory gone after a status of 0: stays, no success, a reason|PATH="$ZT_W/stub:$PATH" ZT_STUB_STATUS=0 ZT_STUB_WRITE="$ZT_W/nowhere" zarn|!0|ZT_START|the directory the run ended in is gone'
)
# FD: the descriptor the functions hand the program.
case $flavour in
  posix) cases=("${cases[@]/FD>/8>}") ;;
  fish) cases=("${cases[@]/FD>/3>}") ;;
esac

script=$W/main.$flavour
if [[ $flavour == posix ]]; then
  {
    cat <<'EOF'
. "$ZT_INTEGRATION"
check() { # ID WANT_STATUS WANT_DIR STATUS
  case $2 in
    '!0') [ "$4" != 0 ] ;;
    *) [ "$4" = "$2" ] ;;
  esac && [ "$PWD" = "$3" ] && echo "ok $1" && return
  printf 'not ok %s: status %s, want %s; directory [%s], want [%s]\n' "$1" "$4" "$2" "$PWD" "$3"
}
vars() { set | sed -n 's/^\([A-Za-z_][A-Za-z0-9_]*\)=.*/\1/p' | sort; }
trap 'echo user INT trap ran' INT
trap 'echo user EXIT trap ran' EXIT
cd "$ZT_START"
echo >/dev/null  # ksh sets _AST_FEATURES on its first echo
vars >"$ZT_W/vars.before"
trap >"$ZT_W/traps.before"
EOF
    for c in "${cases[@]}"; do
      IFS='|' read -r id _ cmd want dirvar _ <<<"$c"
      printf 'cd "$ZT_START"\n%s >"$ZT_OUT/%s" 2>&1\ncheck %s '\''%s'\'' "$%s" "$?"\n' "$cmd" "$id" "$id" "$want" "$dirvar"
    done
    cat <<'EOF'
cd "$ZT_START"
echo "E after: ${ZARN_DRIVE_E-unset}"
vars >"$ZT_W/vars.after"
trap >"$ZT_W/traps.after"
EOF
    # set -eu last, since it lasts: a jump, and a failing run that must not
    # end the script before the function has cleaned up.
    cat <<'EOF'
set -eu
zarn "$ZT_SYS" 7 >"$ZT_OUT/seteu1" 2>&1
check seteu1 0 "$ZT_FILES" "$?"
cd "$ZT_START"
zarn10 "$ZT_SYS" 3 >"$ZT_OUT/seteu2" 2>&1 || check seteu2 3 "$ZT_C" "$?"
case $- in
  *e*u* | *u*e*) echo "ok seteu3" ;;
  *) echo "not ok seteu3: the options are now $-" ;;
esac
EOF
    echo 'echo end of script'
  } >"$script"
else
  {
    cat <<'EOF'
source $ZT_INTEGRATION
function check --argument-names id want_status want_dir got_status
    if test "$want_status" = '!0'
        test "$got_status" != 0
    else
        test "$got_status" = "$want_status"
    end
    and test "$PWD" = "$want_dir"
    and echo "ok $id"
    and return
    printf 'not ok %s: status %s, want %s; directory [%s], want [%s]\n' $id $got_status $want_status $PWD $want_dir
end
function user_int --on-signal SIGINT
    echo user INT trap ran
end
function user_exit --on-event fish_exit
    echo user EXIT trap ran
end
cd $ZT_START
set -n >$ZT_W/vars.before
functions --handlers >$ZT_W/traps.before
EOF
    for c in "${cases[@]}"; do
      IFS='|' read -r id _ cmd want dirvar _ <<<"$c"
      printf 'cd $ZT_START\n%s >$ZT_OUT/%s 2>&1\ncheck %s '\''%s'\'' "$%s" $status\n' "$cmd" "$id" "$id" "$want" "$dirvar"
    done
    cat <<'EOF'
cd $ZT_START
echo "E after: "(set -q ZARN_DRIVE_E; and echo $ZARN_DRIVE_E; or echo unset)
set -n >$ZT_W/vars.after
functions --handlers >$ZT_W/traps.after
echo end of script
EOF
  } >"$script"
fi

: >"$W/empty"
run_shell "$script" "$W/empty" "$W/main.out"
st=$?
out=$(<"$W/main.out")
[[ $st == 0 ]] || fail "the shell ended with status $st"
grep -qx 'end of script' <<<"$out" || fail "the script did not run to its end"
for c in "${cases[@]}"; do
  IFS='|' read -r id desc _ _ _ text <<<"$c"
  grep -qx "ok $id" <<<"$out" || fail "$desc: $(grep "^not ok $id:" <<<"$out" || echo 'no result')"
  if [[ $text == - ]]; then
    [[ -s $W/out/$id ]] && fail "$desc: unexpected output: $(cat -A "$W/out/$id")"
  elif [[ -n $text ]] && ! grep -qF -- "$text" "$W/out/$id"; then
    fail "$desc: '$text' is not in the output: $(cat -A "$W/out/$id")"
  fi
done
if [[ $flavour == posix ]]; then
  for id in seteu1 seteu2 seteu3; do
    grep -qx "ok $id" <<<"$out" || fail "under set -eu ($id): $(grep "^not ok $id" <<<"$out" || echo 'no result')"
  done
fi
[[ -s $W/fd ]] && fail "the caller's descriptor got: $(cat -A "$W/fd")"
grep -qx 'E after: unset' <<<"$out" || fail "an assignment before the call outlived it: $(grep '^E after' <<<"$out")"
[[ $(grep -c 'user EXIT trap ran' <<<"$out") == 1 ]] || fail "the user's EXIT trap ran $(grep -c 'user EXIT trap ran' <<<"$out") times"
grep -qx 'user INT trap ran' <<<"$out" && fail "the user's INT trap ran"
leaked=$(comm -13 "$W/vars.before" "$W/vars.after")
[[ -z $leaked ]] || fail "variables left in the shell: $leaked"
cmp -s "$W/traps.before" "$W/traps.after" || fail "the user's traps changed: $(diff "$W/traps.before" "$W/traps.after")"
[[ -z $(ls -A "$W/tmp") ]] || fail "files made in TMPDIR: $(ls -A "$W/tmp")"
[[ -z $(ls -A "$START/rel") ]] || fail "files made in a relative TMPDIR: $(ls -A "$START/rel")"
[[ $(ls -A "$W/nl") == a && -f $W/nl/a ]] || fail "a TMPDIR with a line feed: $(ls -A "$W/nl")"
# Nothing made anywhere in the test's tree but what the test itself writes.
made=$(cd "$W" && find . -newer "$W/empty" ! -path ./out ! -path './out/*' ! -name 'vars.*' \
         ! -name 'traps.*' ! -name main.out ! -name fd ! -path ./home ! -path ./run ! -path . \
         ! -type d -print)
[[ -z $made ]] || fail "files made by the run: $made"

# --- A cd of the user's own -----------------------------------------------
# An alias or a function named cd, defined before the file is sourced, must
# not take the jump's change of directory.
if [[ $flavour == posix ]]; then
  for kind in alias function; do
    cat >"$W/cd.$kind.sh" <<EOF
cd "\$ZT_START"
[ -n "\${BASH_VERSION-}" ] && shopt -s expand_aliases
case $kind in
  alias) alias cd='echo user cd alias; false' ;;
  function) cd() { echo user cd function; return 1; } ;;
esac
. "\$ZT_INTEGRATION"
zarn "\$ZT_SYS" 7 >/dev/null 2>&1
echo "status \$? directory [\$PWD]"
EOF
    run_shell "$W/cd.$kind.sh" "$W/empty" "$W/cd.$kind.out"
    grep -qxF "status 0 directory [$FILES]" "$W/cd.$kind.out" ||
      fail "a user's $kind named cd: $(cat -A "$W/cd.$kind.out")"
  done
fi

# --- An alias named zarn ------------------------------------------------------
# An rc file read again defines its alias before it loads the functions
# again: the functions must still be defined, and the alias still work.
if [[ $flavour == posix ]]; then
  cat >"$W/zarn-alias.sh" <<'EOF'
cd "$ZT_START"
[ -n "${BASH_VERSION-}" ] && shopt -s expand_aliases
alias zarn='zarn "$ZT_SYS"'
. "$ZT_INTEGRATION"
echo "sourced: $?"
zarn 7 >/dev/null 2>&1
echo "status $? directory [$PWD]"
unalias zarn
cd "$ZT_START"
zarn "$ZT_SYS" 7 >/dev/null 2>&1
echo "function: status $? directory [$PWD]"
EOF
  run_shell "$W/zarn-alias.sh" "$W/empty" "$W/zarn-alias.out"
  [[ $(<"$W/zarn-alias.out") == "sourced: 0"$'\n'"status 0 directory [$FILES]"$'\n'"function: status 0 directory [$FILES]" ]] ||
    fail "an alias named zarn before the file is loaded: $(cat -A "$W/zarn-alias.out")"
fi

# --- The user's traps ----------------------------------------------------
# A trap that prints, run by the shell inside the functions too (bash's DEBUG
# trap under functrace, zsh's always), writes where it always writes: never
# into the directory read back, so the jump happens, and nothing on standard
# error. Every trap is as it was afterwards, INT unset or the user's own.
# id|shell|setup|text the trap prints
trap_cases=(
  'debug|bash|set -T; trap '\''echo user DEBUG trap ran'\'' DEBUG|user DEBUG trap ran'
  'debug-int|bash|set -T; trap '\''echo user DEBUG trap ran'\'' DEBUG; trap '\''echo user INT trap ran'\'' INT|user DEBUG trap ran'
  'title|bash|set -o functrace; trap '\''printf "\e]0;%s\a" "$BASH_COMMAND"'\'' DEBUG|'$'\e'']0;'
  'debug|zsh|trap '\''echo user DEBUG trap ran'\'' DEBUG|user DEBUG trap ran'
  'debug-int|zsh|trap '\''echo user DEBUG trap ran'\'' DEBUG; trap '\''echo user INT trap ran'\'' INT|user DEBUG trap ran'
  'trapdebug|zsh|TRAPDEBUG() { echo user DEBUG trap ran; }|user DEBUG trap ran'
  'debug|ksh|trap '\''echo user DEBUG trap ran'\'' DEBUG|user DEBUG trap ran'
  'none|bash dash zsh ksh|:|'
  'exit|bash dash zsh ksh|trap '\''echo user EXIT trap ran'\'' EXIT|'
  'pwd|fish|function user_pwd --on-variable PWD; echo user PWD handler ran; end|user PWD handler ran'
)
for c in "${trap_cases[@]}"; do
  IFS='|' read -r id shells setup text <<<"$c"
  [[ " $shells " == *" $sh "* ]] || continue
  t=$W/trap.$id
  if [[ $flavour == posix ]]; then
    cat >"$t.script" <<EOF
. "\$ZT_INTEGRATION"
$setup
cd "\$ZT_START"
trap >"\$ZT_W/trap.$id.before"
zarn "\$ZT_SYS" 7 2>"\$ZT_W/trap.$id.err"
echo "status \$? directory [\$PWD]"
trap >"\$ZT_W/trap.$id.after"
echo end of script
EOF
  else
    cat >"$t.script" <<EOF
source \$ZT_INTEGRATION
$setup
cd \$ZT_START
functions --handlers >\$ZT_W/trap.$id.before
zarn \$ZT_SYS 7 2>\$ZT_W/trap.$id.err
echo "status \$status directory [\$PWD]"
functions --handlers >\$ZT_W/trap.$id.after
echo end of script
EOF
  fi
  run_shell "$t.script" "$W/empty" "$t.out"
  desc="a trap ($id: $setup)"
  # A trap that prints no line end (the title) starts the lines that follow.
  grep -qF "status 0 directory [$FILES]" "$t.out" || fail "$desc: no jump: $(cat -A "$t.out")"
  grep -qF -- '- Files area seven' "$t.out" || fail "$desc: the program's screen is not on standard output: $(cat -A "$t.out")"
  [[ -z $text ]] || grep -qF -- "$text" "$t.out" || fail "$desc: the trap's output is not on standard output: $(cat -A "$t.out")"
  grep -q 'end of script$' "$t.out" || fail "$desc: the script did not run to its end: $(cat -A "$t.out")"
  [[ -s $t.err ]] && fail "$desc: standard error: $(cat -A "$t.err")"
  cmp -s "$t.before" "$t.after" || fail "$desc: the traps changed: $(diff "$t.before" "$t.after")"
done

# --- Standard output closed -------------------------------------------------
# The function runs the program with standard output as the caller left it,
# closed too, and ends as the program alone does: with a terminal, whose
# screen the program then writes, a jump and 0; without one, the program's
# own report and status.
closed_script=$W/closed.$flavour
if [[ $flavour == posix ]]; then
  cat >"$closed_script" <<'EOF'
. "$ZT_INTEGRATION"
cd "$ZT_START"
zarn "$ZT_SYS" 7 >&- 2>"$ZT_RESULT.function.err"
echo "function: status $? directory [$PWD]" >>"$ZT_RESULT"
cd "$ZT_START"
command zarn "$ZT_SYS" 7 >&- 2>"$ZT_RESULT.program.err"
echo "program: status $?" >>"$ZT_RESULT"
EOF
else
  cat >"$closed_script" <<'EOF'
source $ZT_INTEGRATION
cd $ZT_START
zarn $ZT_SYS 7 >&- 2>$ZT_RESULT.function.err
echo "function: status $status directory [$PWD]" >>$ZT_RESULT
cd $ZT_START
command zarn $ZT_SYS 7 >&- 2>$ZT_RESULT.program.err
echo "program: status $status" >>$ZT_RESULT
EOF
fi
closed_check() { # WHERE RESULT WANT_STATUS WANT_DIR
  local where=$1 result=$2 want=$3 dir=$4
  grep -qxF "function: status $want directory [$dir]" "$result" 2>/dev/null &&
    grep -qxF "program: status $want" "$result" ||
    fail "standard output closed, $where: $(cat -A "$result" "$result.function.err" 2>&1)"
}
run_shell "$closed_script" "$W/empty" "$W/closed.out" ZT_RESULT="$W/closed.none"
# No terminal: the screen is standard output, and writing it fails.
closed_check "no terminal" "$W/closed.none" 101 "$START"
cmp -s "$W/closed.none.function.err" "$W/closed.none.program.err" ||
  fail "standard output closed, no terminal: the function's report: $(cat -A "$W/closed.none.function.err"), the program's: $(cat -A "$W/closed.none.program.err")"
# A terminal of its own, as `script` gives it.
if command -v script >/dev/null; then
  words=
  for word in "${shell_cmd[@]}" "$closed_script"; do words+=" '${word//\'/\'\\\'\'}'"; done
  "${base_env[@]}" ZT_RESULT="$W/closed.tty" setsid -w script -qec "$words" /dev/null \
    <"$W/empty" >"$W/closed.tty.out" 2>&1
  closed_check "a terminal" "$W/closed.tty" 0 "$FILES"
else
  echo "note: script is not installed: standard output closed is tested without a terminal only"
fi

# --- Signals while the program waits at its prompt --------------------------
# The program gets only the system directory and waits for a line from a FIFO
# that the test keeps open and never writes.
#   program: SIGINT to the program alone; it ends with its break status 255.
#   group:   SIGINT to the whole process group, as Ctrl-C on a terminal
#            reaches the program and the shell alike, with a user's INT trap.
#   plain:   the same without a trap.
#   hangup:  SIGHUP to the whole group, as when the terminal goes away: the
#            shell dies, and the file must go all the same.
# In each the temporary file must go and the user's trap stay as it was, and
# the function must hand back the program's 255, except where the shell
# itself dies of the signal: dash, which cannot have its INT trap replaced
# for a while, when the user has none.
signal_script=$W/signal.$flavour
if [[ $flavour == posix ]]; then
  cat >"$signal_script" <<'EOF'
. "$ZT_INTEGRATION"
[ -z "${ZT_NO_TRAP-}" ] && trap 'echo user INT trap ran' INT
cd "$ZT_START"
zarn "$ZT_SYS"
echo "status $?"
echo "directory [$PWD]"
trap
echo end of script
EOF
else
  cat >"$signal_script" <<'EOF'
source $ZT_INTEGRATION
if not set -q ZT_NO_TRAP
    function user_int --on-signal SIGINT
        echo user INT trap ran
    end
end
cd $ZT_START
zarn $ZT_SYS
echo "status $status"
echo "directory [$PWD]"
functions --handlers-type signal
echo end of script
EOF
fi

# What each process left in the shell's session is doing, for a run that
# hangs: enough to tell a stuck shell from a stuck program.
session_dump() { # SID
  local p
  ps -o pid,ppid,pgid,stat,wchan:24,args -s "$1" 2>&1
  for p in $(ps -o pid= -s "$1" 2>/dev/null); do
    echo "-- $p: $(grep -h '^State\|^Sig' "/proc/$p/status" 2>/dev/null | tr '\n\t' '  ')"
    echo "   syscall: $(cat "/proc/$p/syscall" 2>/dev/null)"
    cat "/proc/$p/stack" 2>/dev/null | sed 's/^/   /'
  done
}

# running PID: the process has not ended (a zombie has, whoever reaps it).
running() {
  local stat
  stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
  stat=${stat##*) }
  [[ ${stat%% *} != Z ]]
}

# wait_while WHAT SID COMMAND...: waits as long as COMMAND succeeds, with no
# limit of its own (ctest's timeout guards against a hang). A wait that
# lasts says once who is still waiting, and goes on: enough to tell a stuck
# shell from a stuck program.
wait_while() {
  local what=$1 sid=$2 start=$SECONDS told=
  shift 2
  while "$@"; do
    if [[ -z $told ]] && ((SECONDS - start >= 30)); then
      echo "signal ($mode): still waiting for $what after 30 s:"
      session_dump "$sid"
      told=yes
    fi
    sleep 0.025
  done
}

signal_run() { # MODE
  local mode=$1 pid='' pgid sid fifo=$W/keys.$1 output=$W/signal.$1.out bg
  local -a extra=("PATH=$W/wrap:$zarn_dir:$zarn10_dir:$PATH")
  [[ $mode == plain || $mode == hangup ]] && extra+=(ZT_NO_TRAP=1)
  rm -f "$W/pid"
  mkfifo "$fifo"
  exec 7<>"$fifo"
  (run_shell "$signal_script" "$fifo" "$output" "${extra[@]}") 2>/dev/null &
  bg=$!
  # The prompt, or a shell that ended without it.
  while running "$bg"; do
    [[ -s $W/pid ]] && grep -q 'Area Number : ' "$output" 2>/dev/null && break
    sleep 0.025
  done
  pid=$(cat "$W/pid" 2>/dev/null)
  if [[ -z $pid ]] || ! grep -q 'Area Number : ' "$output"; then
    fail "signal ($mode): the program never reached its prompt: $(cat -A "$output")"
    kill -KILL "$bg" 2>/dev/null
    exec 7>&-
    wait "$bg"
    return
  fi
  sid=$(ps -o sid= -p "$pid" | tr -d ' ')
  if [[ $mode == program ]]; then
    kill -INT "$pid"
  else
    pgid=$(ps -o pgid= -p "$pid" | tr -d ' ')
    kill "-$([[ $mode == hangup ]] && echo HUP || echo INT)" -- "-$pgid"
  fi
  wait_while "the shell to end" "$sid" running "$bg"
  wait "$bg"
  exec 7>&-
  # The shell may be gone before the program is.
  wait_while "the program to end" "$sid" running "$pid"
  local out
  out=$(<"$output")
  [[ -z $(ls -A "$W/tmp") ]] || fail "signal ($mode): temporary files left: $(ls -A "$W/tmp")"
  rm -f "$W/tmp/"*
  if [[ $mode == hangup || ($sh == dash && $mode == plain) ]]; then
    :
  else
    grep -qx 'status 255' <<<"$out" || fail "signal ($mode): not the break status 255: $(cat -A "$output")"
    grep -qxF "directory [$START]" <<<"$out" || fail "signal ($mode): the shell moved: $(cat -A "$output")"
    grep -qx 'end of script' <<<"$out" || fail "signal ($mode): the script did not go on: $(cat -A "$output")"
  fi
  if [[ $mode == program ]] && grep -qx 'user INT trap ran' <<<"$out"; then
    fail "signal (program): the user's trap ran, the shell never got the signal"
  fi
  # The listing after the run, by trap or by fish's handler list.
  if [[ $mode == program || $mode == group ]] && ! grep -q "^trap -- 'echo user INT trap ran' \(SIG\)\?INT$\|^SIGINT user_int$" <<<"$out"; then
    fail "signal ($mode): the user's trap is gone: $(cat -A "$output")"
  fi
}
for mode in program group plain hangup; do
  signal_run "$mode"
done

[[ $(fingerprint) == "$board_before" ]] || fail "the board changed"

if ((failures)); then
  echo "$sh: $failures failure(s)"
  exit 1
fi
echo "$sh: all passed"
