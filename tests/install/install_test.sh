#!/usr/bin/env bash
# install_test.sh GROUP BUILD_DIR SOURCE_DIR [CMAKE [CPACK]]
#
# Installs BUILD_DIR into a fresh temporary prefix (or, for the group deb,
# builds the Debian package from it) and checks GROUP there, running only
# what was installed: the programs, the shell integration, the manual
# pages and the completions, on a small board made here.
#
# Groups: programs shells manual bash-completion zsh-completion
# fish-completion deb dos setup-bash setup-zsh setup-fish.  Exit status: 0 all passed, 1 a check failed, 77 the
# group cannot run on this machine (its shell is not installed).
set -uo pipefail

group=$1
build=$(cd "$2" && pwd)
source_dir=$(cd "$3" && pwd)
cmake=${4:-cmake}
cpack=${5:-cpack}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

failures=0
pass() { printf 'ok   %s\n' "$*"; }
fail() { printf 'FAIL %s\n' "$*"; failures=$((failures + 1)); }
skip() { printf 'skip %s\n' "$*"; exit 77; }
# expect WHAT WANT GOT
expect() {
  if [[ $2 == "$3" ]]; then
    pass "$1"
  else
    fail "$1"
    printf '     want: %q\n     got:  %q\n' "$2" "$3"
  fi
}
# expect_in WHAT NEEDLE HAYSTACK
expect_in() {
  if [[ $3 == *"$2"* ]]; then
    pass "$1"
  else
    fail "$1"
    printf '     want to contain: %q\n     got: %q\n' "$2" "$3"
  fi
}

tmp=$(mktemp -d "${TMPDIR:-/tmp}/zarn-install.XXXXXX") || exit 1
trap 'rm -rf "$tmp"' EXIT
tmp=$(cd "$tmp" && pwd -P)  # the program reports resolved directories
prefix=$tmp/prefix

# Nothing of the user's own set-up takes part: a home of the test's own,
# and a PATH of the system's tools alone, through a directory of links to
# them that leaves out every zarn and zarn10 (a package's /usr/bin/zarn, a
# copy in /usr/local/bin), so that the programs under test are the only
# ones found, and none is found once they are gone.
export HOME=$tmp/home XDG_CONFIG_HOME=$tmp/home/.config XDG_DATA_HOME=$tmp/home/.local/share
mkdir -p "$HOME" "$tmp/tools"
for dir in /usr/local/sbin /usr/local/bin /usr/sbin /usr/bin /sbin /bin; do
  # The first of a name wins, as on a PATH in this order.
  find "$dir/" -mindepth 1 -maxdepth 1 ! -type d ! -name zarn ! -name zarn10 -print0 2>/dev/null |
    xargs -0 -r ln -s -t "$tmp/tools" 2>/dev/null
done
export PATH=$tmp/tools
unset ENV BASH_ENV ZDOTDIR ZARN_CWD_FILE ZARN_CWD_FD
for letter in {A..Z}; do unset "ZARN_DRIVE_$letter"; done
export LC_ALL=C.UTF-8 MANWIDTH=80

install_prefix() {
  if ! "$cmake" --install "$build" --prefix "$prefix" >"$tmp/install.log" 2>&1; then
    cat "$tmp/install.log"
    echo "cmake --install into $prefix failed"
    exit 1
  fi
  export PATH="$prefix/bin:$PATH"
}

# area_file FILE DOS_PATH: an area file of 212 bytes whose bytes 164 on
# hold DOS_PATH, padded with zero bytes.
area_file() {
  {
    head -c 164 /dev/zero
    printf '%s' "$2"
    head -c $((212 - 164 - ${#2})) /dev/zero
  } >"$1"
}

# The board: drive C kept in $tmp/c, its system directory C:\BBS, and area 7
# in C:\AREA\, copied to disk in lower case.
make_board() {
  board=$tmp/c
  mkdir -p "$board/BBS" "$board/area"
  area_file "$board/BBS/SYSTEM7.BBS" 'C:\AREA\'
  printf 'Uploads from the callers\r\nsecond line\r\n' >"$board/area/dir.bbs"
  export ZARN_DRIVE_C=$board
}

# run_program PROGRAM ARG...: runs without a terminal, standard input from
# $input (default /dev/null); sets status, out, err and cwd (what the
# program left in ZARN_CWD_FILE).
run_program() {
  : >"$tmp/cwd"
  ZARN_CWD_FILE=${cwd_file:-$tmp/cwd} setsid -w "$@" <"${input:-/dev/null}" \
    >"$tmp/out" 2>"$tmp/err"
  status=$?
  out=$(<"$tmp/out")
  err=$(<"$tmp/err")
  cwd=$(<"$tmp/cwd")
}

# The rendered manual page PAGE of the installed prefix.
manual_text() {
  man -l "$prefix/share/man/man1/$1.1.gz" 2>/dev/null | col -b
}

# --- The installed programs -------------------------------------------------
group_programs() {
  # Installed by a builder whose umask lets nobody else in: every directory
  # is still 0755, every file 0644 or, a program, 0755.
  local builder_umask
  builder_umask=$(umask)
  umask 077
  install_prefix
  umask "$builder_umask"
  expect "under umask 077 every installed directory is 0755" "" \
    "$(find "$prefix" -type d ! -perm 755 -printf '%m %p\n')"
  expect "under umask 077 every installed file is 0644 or 0755" "" \
    "$(find "$prefix" -type f ! -perm 644 ! -perm 755 -printf '%m %p\n')"
  make_board
  local program version
  for program in "zarn 1.05" "zarn10 1.0"; do
    version=${program#* } program=${program% *}
    run_program "$prefix/bin/$program" 'C:\BBS' 7
    expect "$program: status after a jump" 0 "$status"
    expect_in "$program: banner" " Zarn!   Version $version    -0-0-    " "$out"
    expect_in "$program: jump and description" \
      $' Jumping to Area No. 7 in C:\\AREA !\n - Uploads from the callers' "$out"
    expect "$program: directory left in ZARN_CWD_FILE" "$board/area" "$cwd"
  done

  run_program "$prefix/bin/zarn"
  expect "usage names the installed program" \
    " $prefix/bin/zarn needs more parameters Boss!" "$(sed -n 4p <<<"$out")"

  # Failures: the report line, the status, and the manual's table of
  # locations listing that location with that code.
  mkdir -p "$board/dirbbs/dir.bbs"
  area_file "$board/BBS/SYSTEM3.BBS" 'C:\GONE\'
  area_file "$board/BBS/SYSTEM4.BBS" 'Q:\FILES\'
  area_file "$board/BBS/SYSTEM5.BBS" 'C:'
  area_file "$board/BBS/SYSTEM6.BBS" 'C:\DIRBBS\'
  head -c 100 /dev/zero >"$board/BBS/SYSTEM8.BBS"
  local manual
  manual=$(manual_text zarn)
  local what args code line location row codes
  while IFS='|' read -r what args code; do
    read -r -a args <<<"$args"
    run_program "$prefix/bin/zarn" "${args[@]}"
    line=$(grep -o 'Runtime error .*' <<<"$out")
    location=${line##* at }
    location=${location%.}
    expect "$what: report line" "Runtime error $(printf %03d "$code") at $location." "$line"
    expect "$what: exit status" "$code" "$status"
    [[ -n $err ]] && pass "$what: words on standard error" || fail "$what: nothing on standard error"
    row=$(grep -E "^ +$location " <<<"$manual")
    codes=$(grep -oE '[0-9]+(, [0-9]+)*$' <<<"$row")
    if [[ ", $codes," == *", $code,"* ]]; then
      pass "$what: the manual lists $location with code $code"
    else
      fail "$what: the manual's row for $location ($row) lacks code $code"
    fi
  done <<'EOF'
directory missing|C:\BBS 3|3
drive not mapped|C:\BBS 4|15
area path without backslash|C:\BBS 5|3
dir.bbs is a directory|C:\BBS 6|5
area file too short|C:\BBS 8|100
end of keyboard input at the prompt|C:\BBS|100
EOF

  cwd_file=$tmp/missing/cwd run_program "$prefix/bin/zarn" 'C:\BBS' 7
  expect "a jump that cannot be recorded ends with 101" 101 "$status"
  expect_in "and says so on standard error" "ZARN_CWD_FILE" "$err"

  # Installed stripped, as dh_strip leaves a program: no symbols, no
  # debugging information, no .comment.
  if command -v readelf >/dev/null; then
    for program in zarn zarn10; do
      expect "$program is installed stripped" "" \
        "$(readelf -S -W "$prefix/bin/$program" | grep -oE ' \.(symtab|debug_[a-z]+|comment) ' | sort -u)"
    done
  fi
}

# --- The installed shell integration -----------------------------------------
group_shells() {
  install_prefix
  make_board
  local shells=0 sh got
  # Each shell: a jump, the status 66 of a report, and the alias that stands in
  # for DOS's batch file (an alias must be defined a line before its use).
  for sh in bash zsh ksh dash; do
    command -v "$sh" >/dev/null || continue
    shells=$((shells + 1))
    local aliases=:
    [[ $sh == bash ]] && aliases='shopt -s expand_aliases'
    cat >"$tmp/jump.sh" <<EOF
$aliases
. '$prefix/share/zarn/zarn.sh'
cd /
zarn 'C:\\BBS' 7 >/dev/null
echo "status=\$? pwd=\$PWD"
zarn 'C:\\BBS' 42 >/dev/null 2>&1
echo "status=\$?"
cd /
alias fa='zarn $board/BBS'
fa 7 >/dev/null
echo "alias pwd=\$PWD"
EOF
    got=$(setsid -w "$sh" "$tmp/jump.sh" </dev/null 2>&1)
    expect "$sh: zarn.sh jumps, reports, and works through an alias" \
      "status=0 pwd=$board/area"$'\n'"status=66"$'\n'"alias pwd=$board/area" "$got"
  done
  if command -v fish >/dev/null; then
    shells=$((shells + 1))
    cat >"$tmp/jump.fish" <<EOF
source '$prefix/share/zarn/zarn.fish'
cd /
zarn 'C:\\BBS' 7 >/dev/null
echo "status=\$status pwd=\$PWD"
cd /
alias fa 'zarn $board/BBS'
fa 7 >/dev/null
echo "alias pwd=\$PWD"
EOF
    got=$(setsid -w fish "$tmp/jump.fish" </dev/null 2>&1)
    expect "fish: zarn.fish jumps and works through an alias" \
      "status=0 pwd=$board/area"$'\n'"alias pwd=$board/area" "$got"
  fi
  ((shells > 0)) || skip "no shell to try the integration in"

  # What --init prints is what is installed for those who source a file.
  local share=$prefix/share shell files
  while IFS='|' read -r shell files; do
    expect "zarn --init $shell is the installed $files" \
      "$(cd "$share" && cat $files | cksum)" "$(zarn --init "$shell" | cksum)"
    expect "zarn10 --init $shell is the same" \
      "$(zarn --init "$shell" | cksum)" "$(zarn10 --init "$shell" | cksum)"
  done <<'EOF'
bash|zarn/zarn.sh bash-completion/completions/zarn
zsh|zarn/zarn.sh zsh/site-functions/_zarn
ksh|zarn/zarn.sh
sh|zarn/zarn.sh
fish|zarn/zarn.fish fish/vendor_completions.d/zarn.fish
EOF
}

# --- The README's setup for a real board --------------------------------------
# The lines the README gives for SHELL's start-up file (bash, zsh or fish),
# as written there: the fenced block after the comment <!-- setup:SHELL -->.
setup_lines() {
  awk -v marker="<!-- setup:$1 -->" '
    index($0, marker) { found = 1; next }
    found && /^ *```/ { if (inside) exit; inside = 1; next }
    inside { sub(/^   /, ""); print }' "$source_dir/README.md"
}

# run_setup SHELL SHARE: the README's lines, with the board at $tmp/bbs in
# place of /srv/bbs (and SHARE in place of /usr/share/zarn, should they
# name it), in the start-up file of a new SHELL, which then runs
# `fa 7` from /.  Sets got (what the shell printed) and said (its
# standard error but for bash's word on job control).
run_setup() {
  local sh=$1 share=$2 kind=$1 rc lines
  lines=$(setup_lines "$kind")
  [[ $lines == *alias* ]] || { fail "README: no setup lines for $kind"; return 1; }
  lines=${lines//\/usr\/share\/zarn/$share}
  lines=${lines//\/srv\/bbs/$tmp/bbs}
  rm -rf "$HOME" && mkdir -p "$HOME/.config/fish"
  case $sh in
    bash) rc=$HOME/.bashrc ;;
    zsh) rc=$HOME/.zshrc ;;
    fish) rc=$HOME/.config/fish/config.fish ;;
  esac
  printf '%s\n' "$lines" >"$rc"
  # bash and zsh read their start-up file when interactive; fish always.
  local start=("$sh" -i -c 'fa 7 >/dev/null; echo "status=$? pwd=$PWD"')
  [[ $sh == fish ]] && start=(fish -c 'fa 7 >/dev/null; echo "status=$status pwd=$PWD"')
  got=$(cd / && ZDOTDIR=$HOME setsid -w "${start[@]}" </dev/null 2>"$tmp/said")
  said=$(grep -vE 'cannot set terminal process group|no job control' "$tmp/said")
  return 0
}

group_setup() {  # SHELL
  local sh=$1
  command -v "$sh" >/dev/null || skip "$sh is not installed"
  install_prefix
  sh "$source_dir/examples/make-board.sh" "$tmp/bbs" >/dev/null || { fail "make-board.sh"; return; }
  local area7=$tmp/bbs/c/BBS/Files/Programs.old
  run_setup "$sh" "$prefix/share/zarn" || return
  expect "$sh: the README's setup, then fa 7" "status=0 pwd=$area7" "$got"
  expect "$sh: nothing on standard error" "" "$said"

  # Tab after the alias offers the board's areas.
  local want offered rc
  want=$(zarn --list "$tmp/bbs/c/BBS" | cut -f1 | LC_ALL=C sort -u | paste -sd' ')
  case $sh in
    bash)
      command -v tmux >/dev/null || { fail "tmux is not installed"; return; }
      offered=$(cd / && tab_list_in_bash "$HOME/.bashrc" "fa " "$want")
      ;;
    zsh)
      offered=$(cd / && zsh -f "$here/zsh_complete.zsh" "$tmp/none" 'source ~/.zshrc' "fa ")
      ;;
    fish)
      offered=$(cd / && fish -c 'complete -C "fa "' | cut -f1 | LC_ALL=C sort -u | paste -sd' ')
      ;;
  esac
  expect "$sh: the README's setup, then fa <Tab>" "$want" "$offered"

  # Once the programs are gone, as after dpkg -r, a new shell still starts
  # without a word, and fa only fails.
  rm "$prefix/bin/zarn" "$prefix/bin/zarn10"
  run_setup "$sh" "$prefix/share/zarn" || return
  expect "$sh: the setup with zarn gone starts quietly, and fa fails where it is" \
    "status=127 pwd=/" "$got"
  # One word that zarn is not found: fa's, none from the start-up file.
  expect "$sh: and says only once that zarn is not found" 1 \
    "$(grep -ci 'not found\|unknown command' <<<"$said")"
}

# tab_list_in_bash RC LINE WANT: types LINE into an interactive bash on a
# terminal (tmux) that reads RC and presses Tab twice; prints the words of
# the listing bash shows, sorted, when they are WANT's (or else what the
# screen holds).
tab_list_in_bash() {
  local rc=$1 line=$2 want=$3 sock=$tmp/tmux-list.sock screen row words
  tmux -S "$sock" new-session -d -x 200 -y 50 "bash --rcfile '$rc' --noprofile -i" || return
  tmux -S "$sock" send-keys -l "$line"
  tmux -S "$sock" send-keys Tab Tab
  # bash reads a key only once it has answered the one before: the line
  # cleared, a command that prints a mark comes out after the listing.
  # (C-a C-k, not C-u: keys that come before bash has started are read
  # through the terminal's line editing, where C-u is its own.)
  tmux -S "$sock" send-keys C-a C-k
  tmux -S "$sock" send-keys -l 'echo "listed$((6 * 7))"'
  tmux -S "$sock" send-keys Enter
  until screen=$(tmux -S "$sock" capture-pane -p) && grep -qx 'listed42' <<<"$screen"; do
    sleep 0.05
  done
  tmux -S "$sock" kill-server
  while read -r row; do
    words=$(tr -s ' ' '\n' <<<"$row" | grep -v '^$' | LC_ALL=C sort -u | paste -sd' ')
    if [[ $words == "$want" ]]; then
      echo "$words"
      return
    fi
  done <<<"$screen"
  echo "$screen"
}

# --- The installed manual pages ----------------------------------------------
group_manual() {
  install_prefix
  command -v man >/dev/null || { fail "man is not installed"; return; }
  local page warnings found
  for page in zarn zarn10; do
    warnings=$(man --warnings -l "$prefix/share/man/man1/$page.1.gz" 2>&1 >/dev/null)
    expect "$page(1) renders without warnings" "" "$warnings"
    found=$(MANPATH=$prefix/share/man man -w "$page" 2>&1)
    expect "man finds $page(1) in the prefix" "$prefix/share/man/man1/$page.1.gz" "$found"
    found=$(lexgrog "$prefix/share/man/man1/$page.1.gz" 2>&1)
    expect_in "$page(1) has a NAME line for whatis" ": \"$page - " "$found"
  done

  # The manual keeps up with the program: every failure location and every
  # environment variable the program has is documented, and no other.
  local manual documented actual
  manual=$(manual_text zarn)
  documented=$(grep -oE '^ +[0-9A-F]{4}:[0-9A-F]{4} ' <<<"$manual" | tr -d ' ' | sort)
  actual=$(grep -ohE '"[0-9A-F]{4}:[0-9A-F]{4}"' "$source_dir"/run/*.cc | tr -d '"' | sort -u)
  expect "the manual's table of locations is the program's" "$actual" "$documented"
  local var
  for var in $(grep -ohE '"ZARN_[A-Z_]+' "$source_dir"/{linux,run,areas,select,platform,platform/linux}/*.cc |
               tr -d '"' | sort -u); do
    expect_in "the manual documents $var" "$var" "$manual"
  done
}

# --- bash completion ---------------------------------------------------------
# The board for completion: area files in every case, a link to one, and
# names that are no area files (too long, characters DOS forbids, a second
# dot, another extension, a directory).
make_completion_board() {
  make_board
  local sys=$board/BBS name
  for name in SYSTEM.BBS system7.bbs System12.Bbs SYSTEMab.BBS SYSTEM123.BBS \
              'SYSTEM 1.BBS' SYSTEM+1.BBS SYSTEM..BBS SYSTEM.BBS.BAK SYSTEMX.TXT; do
    area_file "$sys/$name" 'C:\AREA\'
  done
  mkdir "$sys/SYSTEM9.BBS"
  ln -s SYSTEM7.BBS "$sys/SYSTEM5.BBS"
  : >"$board/BBSLIST.TXT"
  mkdir "$board/BBSOLD"
}
# Its areas as offered, sorted, which is what `zarn --list` finds:
# SYSTEM.BBS is 0, SYSTEM7.BBS and system7.bbs are one 7, SYSTEMab.BBS is
# AB, and the directory SYSTEM9.BBS is 9, as the program takes any entry.
all_areas='0 12 5 7 9 AB'

group_bash_completion() {
  local loader=/usr/share/bash-completion/bash_completion
  [[ -r $loader ]] || skip "bash-completion is not installed"
  install_prefix
  make_completion_board
  cat >"$tmp/complete.bash" <<'EOF'
# Found where bash-completion looks, through XDG_DATA_DIRS, as for a
# package installed under that prefix.
. "$loader"
load() {
  if declare -F _comp_load >/dev/null; then _comp_load "$1"; else __load_completion "$1"; fi
}
for command in zarn10 zarn; do
  complete -r zarn zarn10 2>/dev/null
  load "$command" && echo "loaded $command: $(complete -p "$command")"
done
# An alias that supplies the system directory: the completion takes it up
# when Tab is first pressed after it, through bash's default completion.
alias fa="zarn $board/BBS"
# Aliases the shell parses as it runs them: a quoted blank inside a word,
# assignments before the command, which the program gets as it would in the
# run, an alias in an alias; and names built to run code, which never runs.
alias fq="zarn '$spaced/BBS'"
alias fe="ZARN_DRIVE_E='$spaced' ZARN_DRIVE_C= zarn 'E:\\BBS'"
alias fd="ZARN_DRIVE_E='$spaced' zarn"
alias fn="fd E:\\\\BBS"
alias fx='X=`touch PWNS` zarn "$(touch PWNS)"'
alias fy='zarn `touch PWNS`/BBS'
# The user's own settings must come through unchanged.
shopt -s failglob
shopt -u nocasematch
set -f
# Each case: what, the command line, and the words bash makes of it (it
# splits at the colon of a drive letter).
while IFS='|' read -r what line words; do
  eval "COMP_WORDS=($words)"
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1)) COMP_LINE=$line COMP_POINT=${#line}
  COMPREPLY=()
  for try in 1 2; do
    registered=$(complete -p "${COMP_WORDS[0]}" 2>/dev/null || complete -p -D)
    function=${registered#*-F } function=${function%% *}
    "$function" "${COMP_WORDS[0]}" "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD-1]}"
    (($? == 124)) || break   # 124: a completion was just set up; ask again
  done
  printf 'case %s: %s\n' "$what" "$(printf '%s\n' "${COMPREPLY[@]}" | LC_ALL=C sort | paste -sd' ')"
done <"$cases"
shopt -q failglob && ! shopt -q nocasematch && [[ $- == *f* ]] && echo "options kept"
EOF
  local b=$board
  cat >"$tmp/cases" <<EOF
host path|zarn $b/BBS |zarn $b/BBS ''
host path, typed prefix|zarn $b/BBS 1|zarn $b/BBS 1
letters in either case|zarn $b/BBS a|zarn $b/BBS a
zarn10|zarn10 $b/BBS |zarn10 $b/BBS ''
host path in another case|zarn $b/bbs |zarn $b/bbs ''
DOS path|zarn C:\\\\BBS |zarn C : '\\\\BBS' ''
DOS path quoted, lower case|zarn 'c:\\bbs' |zarn "'c:\\bbs'" ''
DOS path with forward slashes|zarn c:/BBS/ |zarn c : /BBS/ ''
unmapped drive|zarn D:\\\\BBS |zarn D : '\\\\BBS' ''
not a system directory|zarn $b |zarn $b ''
third parameter|zarn $b/BBS 7 |zarn $b/BBS 7 ''
first parameter|zarn $b/BB|zarn $b/BB
first parameter, DOS form|zarn C:\\\\B|zarn C : '\\\\B'
first parameter, DOS form quoted|zarn 'C:\\b|zarn "'C:\\b"
alias|fa |fa ''
alias, a quoted blank|fq |fq ''
alias, assignments in front|fe |fe ''
alias, assignment for the DOS path|fd 'E:\\b|fd "'E:\\b"
alias in an alias|fn |fn ''
alias, code in a name|fx |fx ''
alias, code in the system area|fy |fy ''
not zarn|nozarn |nozarn ''
EOF
  local got spaced="$tmp/the board"
  ln -s "$board" "$spaced"
  export loader prefix board spaced cases=$tmp/cases
  got=$(cd "$tmp" && XDG_DATA_DIRS=$prefix/share BASH_COMPLETION_USER_DIR=$tmp/none \
        bash --norc --noprofile "$tmp/complete.bash" 2>&1)
  expect "bash-completion loads zarn and zarn10 from the prefix" \
    "loaded zarn10: complete -F _zarn zarn10"$'\n'"loaded zarn: complete -F _zarn zarn" \
    "$(grep '^loaded' <<<"$got")"
  # What bash offers after a command that is not zarn.
  local what want not_zarn
  not_zarn=$(grep -F "case not zarn: " <<<"$got")
  not_zarn=${not_zarn#case not zarn: }
  while IFS='|' read -r what want; do
    expect "bash: $what" "case $what: $want" "$(grep -F "case $what: " <<<"$got")"
  done <<EOF
host path|$all_areas
host path, typed prefix|12
letters in either case|AB
zarn10|$all_areas
host path in another case|$all_areas
DOS path|$all_areas
DOS path quoted, lower case|$all_areas
DOS path with forward slashes|$all_areas
unmapped drive|
not a system directory|
third parameter|
first parameter|$b/BBS $b/BBSOLD
first parameter, DOS form|\\\\BBSOLD\\\\ \\\\BBS\\\\
first parameter, DOS form quoted|'C:\\BBSOLD\\ 'C:\\BBS\\
alias|$all_areas
alias, a quoted blank|$all_areas
alias, assignments in front|$all_areas
alias, assignment for the DOS path|'E:\\BBSOLD\\ 'E:\\BBS\\
alias in an alias|$all_areas
alias, code in a name|$not_zarn
alias, code in the system area|$not_zarn
EOF
  expect "bash: nothing in an alias ran" "" "$(find "$tmp" -name PWNS)"
  expect_in "bash: the user's shell options are kept" "options kept" "$got"

  # Tab on a board of 255 areas offers every one (bench/run.sh times it).
  local big=$tmp/big a
  mkdir -p "$big"
  for a in $(seq 1 99) {A..O}{0..9} P{0..5}; do area_file "$big/SYSTEM$a.BBS" 'C:\AREA\'; done
  got=$(bash --norc --noprofile -c '
    . "$1/share/bash-completion/completions/zarn"
    COMP_WORDS=(zarn "$2" "") COMP_CWORD=2 COMP_LINE="zarn $2 " COMP_POINT=${#COMP_LINE}
    _zarn zarn "" "$2"
    echo "${#COMPREPLY[@]}"' _ "$prefix" "$big")
  expect "bash: Tab offers the 255 areas of a big board" 255 "$got"

  # Tab in a real bash, on DOS directories whose names hold what quoting
  # must keep: the completed line, run as it stands, hands zarn each name
  # as it is, in whichever quoting was opened; nothing in a name is run.
  command -v tmux >/dev/null || { fail "tmux is not installed"; return; }
  mkdir -p "$board/Z'\$(touch PWNS)'" "$board/Q\"a\$b!c"
  printf '%s\n' "PS1='$ '" "PS2='more> '" ". '$loader'" 'eval "$(zarn --init bash)"' >"$tmp/tab.bashrc"
  local -a typed=("zarn \"C:\\BBSO" "zarn 'C:\\Z" "zarn \"C:\\Z" "zarn C:\\Z" "zarn 'C:\\Q" \
                  "zarn \"C:\\Q" "zarn C:\\Q")
  local -a wanted=("C:\\BBSOLD\\" "C:\\Z'\$(touch PWNS)'\\" "C:\\Z'\$(touch PWNS)'\\" \
                   "C:\\Z'\$(touch PWNS)'\\" "C:\\Q\"a\$b!c\\" "C:\\Q\"a\$b!c\\" \
                   "C:\\Q\"a\$b!c\\")
  mapfile -t got < <(cd "$tmp" && tab_in_bash "$tmp/tab.bashrc" "${typed[@]}")
  local i
  for i in "${!typed[@]}"; do
    expect "bash: Tab on ${typed[i]} hands zarn the name as it is" "${wanted[i]}" "${got[i]-}"
  done
  expect "bash: nothing in a completed name ran" "" "$(find "$tmp" -name PWNS)"
}

# tab_in_bash RC LINE...: types each LINE into an interactive bash on a
# terminal (tmux) that reads RC, presses Tab once, and runs the line with
# its command word replaced by a printer; prints, for each LINE, the first
# argument the completed line passes, or "no answer" when it does not run
# (an unclosed quote, say). RC sets PS2 to 'more> '.
tab_in_bash() {
  local rc=$1 sock=$tmp/tmux.sock out=$tmp/tab.out line n=0
  shift
  : >"$out"
  tmux -S "$sock" new-session -d -x 200 -y 50 "bash --rcfile '$rc' --noprofile -i" || return
  for line; do
    tmux -S "$sock" send-keys -l "$line"
    tmux -S "$sock" send-keys Tab C-a
    # zarn becomes a printer of its first argument; Enter runs the line.
    tmux -S "$sock" send-keys M-d
    tmux -S "$sock" send-keys -l "printf '%s\\n' "
    tmux -S "$sock" send-keys C-e
    tmux -S "$sock" send-keys -l " >>'$out'; echo ==== >>'$out'"
    tmux -S "$sock" send-keys Enter
    n=$((n + 1))
    # The line's answer, or bash asking for more of an unfinished line
    # (its last row on the screen is PS2), where C-c gives the prompt back.
    until (($(grep -c '^====$' "$out") >= n)); do
      if [[ $(tmux -S "$sock" capture-pane -p | grep -v '^$' | tail -n 1) == 'more>'* ]]; then
        tmux -S "$sock" send-keys C-c
        printf 'no answer\n====\n' >>"$out"
        break
      fi
      sleep 0.05
    done
  done
  tmux -S "$sock" kill-server
  awk '/^====$/ { print got; got = "no answer"; next } { got = $0 }' "$out"
}

# What zsh and fish are asked to complete, with the board of
# make_completion_board at $1 and the alias fa for `zarn $1/BBS`:
# what|line typed|words expected.
typed_lines() {
  local b=$1
  cat <<EOF
host path|zarn $b/BBS |$all_areas
typed prefix|zarn $b/BBS 1|12
zarn10|zarn10 $b/BBS |$all_areas
DOS path|zarn C:\\\\BBS |$all_areas
DOS path quoted, lower case|zarn 'c:\\bbs' |$all_areas
unmapped drive|zarn D:\\\\BBS |
third parameter|zarn $b/BBS 7 |
first parameter, DOS form|zarn 'C:\\b|C:\\BBSOLD\\ C:\\BBS\\
first parameter, DOS form to go on|zarn 'C:\\BBS\\|C:\\BBS\\SYSTEM9.BBS\\
alias|fa |$all_areas
EOF
}

# tab_in_line SHELL LINE...: types each LINE into an interactive SHELL (zsh
# or fish) on a terminal (tmux), a tab in LINE being the Tab key, with the
# prefix's completions and drive E in $tmp/e; prints for each LINE the
# command line as it stands after its last Tab, or "no answer".  The shell
# writes its command line down after each Tab, and nothing more is typed
# before it has: zsh leaves a completion early when keys are waiting.
tab_in_line() {
  local sh=$1 sock=$tmp/tmux-$1.sock out=$tmp/tab-$1.out start line rest tabs=0
  shift
  : >"$out"
  case $sh in
    zsh)
      mkdir -p "$tmp/zdot"
      cat >"$tmp/zdot/.zshrc" <<EOF
PS1='\$ '
fpath=('$prefix/share/zsh/site-functions' \$fpath)
autoload -Uz compinit && compinit -u -D
_tab_and_write() { zle complete-word; print -r -- "\$BUFFER" >>'$out' }
zle -N _tab_and_write
bindkey '^I' _tab_and_write
EOF
      start="ZDOTDIR='$tmp/zdot' zsh -i"
      ;;
    fish)
      cat >"$tmp/tab.fish" <<EOF
function fish_prompt; echo '\$ '; end
bind \\cx 'commandline >>\'$out\''
EOF
      start="XDG_DATA_DIRS='$prefix/share' fish -C 'source $tmp/tab.fish'"
      ;;
  esac
  tmux -S "$sock" new-session -d -x 200 -y 50 "cd '$tmp' && ZARN_DRIVE_E='$tmp/e' $start" || return
  for line; do
    rest=$line
    while [[ $rest == *$'\t'* ]]; do
      tmux -S "$sock" send-keys -l "${rest%%$'\t'*}"
      tmux -S "$sock" send-keys Tab
      [[ $sh == fish ]] && tmux -S "$sock" send-keys C-x
      rest=${rest#*$'\t'}
      tabs=$((tabs + 1))
      wait_lines "$out" "$tabs" "$sock"
    done
    if (($(wc -l <"$out") >= tabs)); then tail -n 1 "$out"; else echo "no answer"; fi
    tmux -S "$sock" send-keys C-e C-u
  done
  tmux -S "$sock" kill-server
}

# wait_lines FILE N SOCKET: until FILE has N lines, or the shell in the
# terminal of SOCKET has ended.
wait_lines() {
  while (($(wc -l <"$1") < $2)); do
    tmux -S "$3" has-session 2>/dev/null || return
    sleep 0.05
  done
}

# Tab on a DOS path, as typed in a real shell: the word stays open, with no
# closing quote and no space, as long as it names a directory, and goes on
# into the directories below.
tab_goes_on() {
  local sh=$1 line want i
  local -a typed wanted got
  mkdir -p "$tmp/e/BBS/Files/New" "$tmp/e/BBS/Areas"
  while IFS='|' read -r line want; do
    typed+=("${line//<Tab>/$'\t'}") wanted+=("$want")
  done
  mapfile -t got < <(tab_in_line "$sh" "${typed[@]}")
  for i in "${!typed[@]}"; do
    expect "$sh: Tab on ${typed[i]//$'\t'/<Tab>}" "${wanted[i]}" "${got[i]-}"
  done
}

group_zsh_completion() {
  command -v zsh >/dev/null || skip "zsh is not installed"
  install_prefix
  make_completion_board
  local b=$board what line want
  local -a whats lines wants got
  while IFS='|' read -r what line want; do
    whats+=("$what") lines+=("$line") wants+=("$want")
  done < <(typed_lines "$b")
  # One shell answers every line, as compinit takes a while to start.
  mapfile -t got < <(cd "$tmp" && zsh -f "$here/zsh_complete.zsh" \
                       "$prefix/share/zsh/site-functions" "alias fa='zarn $b/BBS'" "${lines[@]}")
  local i
  for i in "${!whats[@]}"; do
    expect "zsh: ${whats[i]}" "${wants[i]}" "${got[i]-}"
  done
  # A description keeps its backslashes: the menu shows what --list wrote.
  printf 'Tab\there\r\n' >"$board/area/dir.bbs"
  local described
  described=$(cd "$tmp" && zsh -f "$here/zsh_complete.zsh" "$prefix/share/zsh/site-functions" \
          'compadd() { local -a __m; builtin compadd -O __m "$@"; local i; for ((i = 1; i < $#; i++)); do [[ ${@[i]} == -d ]] && print -rl -- "${(@P)${@[i+1]}}" >>$__out; done; }' \
          "zarn $b/BBS 7")
  expect_in "zsh: a description shows its backslashes" 'Tab\x09here' "$described"

  command -v tmux >/dev/null || { fail "tmux is not installed"; return; }
  tab_goes_on zsh <<'EOF'
zarn 'E:\B<Tab>|zarn 'E:\BBS\
zarn 'E:\B<Tab>F<Tab>|zarn 'E:\BBS\Files\
zarn 'E:\BBS\F<Tab>|zarn 'E:\BBS\Files\
zarn 'e:\bbs\files\<Tab>|zarn 'e:\bbs\files\New\
zarn "E:\B<Tab>|zarn "E:\\BBS\\
zarn E:\\B<Tab>|zarn E:\\BBS\\
EOF
}

group_fish_completion() {
  command -v fish >/dev/null || skip "fish is not installed"
  install_prefix
  make_completion_board
  local b=$board what line want got
  while IFS='|' read -r what line want; do
    # Found where fish looks for the completions of installed packages.
    got=$(cd "$tmp" && XDG_DATA_DIRS=$prefix/share fish -c \
          "alias fa 'zarn $b/BBS'; complete -C \$argv[1]" "$line" 2>&1 |
          cut -f1 | LC_ALL=C sort | paste -sd' ')
    expect "fish: $what" "$want" "$got"
  done < <(typed_lines "$b"; echo "first parameter|zarn $b/BB|$b/BBS/ $b/BBSOLD/")
  # Each area with its description: the dir.bbs line.
  got=$(cd "$tmp" && XDG_DATA_DIRS=$prefix/share fish -c 'complete -C $argv[1]' "zarn $b/BBS 7" 2>&1)
  expect "fish: an area shows its description" $'7\tUploads from the callers' "$got"
  # fish inserts a leading ~ as it is, and then takes it for $HOME: an area
  # named ~ is offered only once an escaped or quoted ~ has been typed.
  area_file "$b/BBS/SYSTEM~.BBS" 'C:\AREA\'
  local typed want
  while IFS='|' read -r typed want; do
    got=$(cd "$tmp" && XDG_DATA_DIRS=$prefix/share fish -c 'complete -C $argv[1]' "zarn $b/BBS $typed" 2>&1 |
          cut -f1 | grep -c '~')
    expect "fish: the area ~ after '$typed'" "$want" "$got"
  done <<'EOF'
|0
\~|1
'~|1
EOF

  # fish closes the word after a completion that does not end in / (among
  # others), so one directory alone comes with those below it.  A directory
  # with none below is a finished word.
  command -v tmux >/dev/null || { fail "tmux is not installed"; return; }
  tab_goes_on fish <<'EOF'
zarn 'E:\B<Tab>|zarn 'E:\BBS\\
zarn 'E:\B<Tab>F<Tab>|zarn 'E:\BBS\\Files\\
zarn 'E:\BBS\F<Tab>|zarn 'E:\BBS\Files\\
zarn 'E:\BBS\\Files\\<Tab>|zarn 'E:\BBS\\Files\\New\\' 
zarn "E:\B<Tab>|zarn "E:\BBS\\
zarn E:\\B<Tab>|zarn E:\\BBS\\
EOF
}

# --- The DOS programs ----------------------------------------------------------
# Whether the build made the DOS programs (clang and ld.lld were found).
dos_built() { [[ -f $build/dos/ZARN.EXE && -f $build/dos/ZARN10.EXE ]]; }

# check_dos_folder WHAT DIR: DIR holds what a DOS user gets, as DOS wants it.
check_dos_folder() {
  local what=$1 dir=$2 file
  expect "$what: the DOS folder" "FA.BAT FILE_ID.DIZ README.TXT ZARN.EXE ZARN10.EXE ZARN105.ZIP" \
    "$(cd "$dir" && LC_ALL=C ls | tr '\n' ' ' | sed 's/ $//')"
  for file in ZARN.EXE ZARN10.EXE; do
    cmp -s "$build/dos/$file" "$dir/$file" && pass "$what: $file as built" ||
      fail "$what: $file differs from the build's"
    expect "$what: $file is an MZ program" "MZ" "$(head -c 2 "$dir/$file")"
  done
  for file in README.TXT FA.BAT FILE_ID.DIZ; do
    # Every line ends in CR LF, and every byte is printable ASCII, the same
    # in code page 437.
    expect "$what: $file has CR LF line ends only" "" \
      "$(LC_ALL=C grep -c -v $'\r$' "$dir/$file" | grep -v '^0$')"
    expect "$what: $file ends with a line end" "0d0a" "$(tail -c 2 "$dir/$file" | od -An -tx1 | tr -d ' \n')"
    expect "$what: $file is plain ASCII" "" "$(tr -d '\r\n\040-\176' <"$dir/$file" | od -An -c)"
  done
  expect "$what: FA.BAT is one line" $'@ZARN C:\\BBS %1\r' "$(<"$dir/FA.BAT")"
  # Upload processors show FILE_ID.DIZ as the file's description and cut
  # what goes past 10 lines of 45 characters.
  expect "$what: FILE_ID.DIZ has at most 10 lines" "" \
    "$(awk 'END { if (NR < 1 || NR > 10) print NR " lines" }' "$dir/FILE_ID.DIZ")"
  expect "$what: FILE_ID.DIZ's lines are at most 45 characters" "" \
    "$(tr -d '\r' <"$dir/FILE_ID.DIZ" | awk 'length($0) > 45 { print NR ": " $0 }')"
  expect_in "$what: README.TXT gives the usage" "ZARN system_area [area_number]" "$(<"$dir/README.TXT")"
  if command -v unzip >/dev/null; then
    expect "$what: the zip holds the five files at its top" \
      "FA.BAT FILE_ID.DIZ README.TXT ZARN.EXE ZARN10.EXE" \
      "$(unzip -Z1 "$dir/ZARN105.ZIP" | LC_ALL=C sort | tr '\n' ' ' | sed 's/ $//')"
    mkdir -p "$tmp/unzipped"
    unzip -q -o "$dir/ZARN105.ZIP" -d "$tmp/unzipped"
    for file in ZARN.EXE ZARN10.EXE README.TXT FA.BAT FILE_ID.DIZ; do
      cmp -s "$dir/$file" "$tmp/unzipped/$file" && pass "$what: the zip's $file is the folder's" ||
        fail "$what: the zip's $file differs from the folder's"
    done
  fi
}

group_dos() {
  dos_built || skip "the DOS programs were not built (clang and ld.lld not found)"
  install_prefix
  check_dos_folder "installed" "$prefix/share/zarn/dos"
  local mode
  mode=$(stat -c %a "$prefix/share/zarn/dos/ZARN.EXE")
  expect "the DOS programs are data to the host (mode 644)" 644 "$mode"
}

# --- The Debian package ------------------------------------------------------
group_deb() {
  command -v dpkg-deb >/dev/null || { fail "dpkg-deb is not installed"; return; }
  # Made by a builder whose umask lets nobody else in, as the package is
  # checked below: its directories are 0755 all the same.
  if ! (umask 077 && "$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$tmp/pkg" \
          >"$tmp/cpack.log" 2>&1); then
    cat "$tmp/cpack.log"
    fail "cpack -G DEB"
    return
  fi
  local debs=("$tmp"/pkg/*.deb)
  expect "cpack makes one package" 1 "${#debs[@]}"
  local deb=${debs[0]}
  expect "package name" zarn "$(dpkg-deb -f "$deb" Package)"
  expect_in "package version" "1.05" "$(dpkg-deb -f "$deb" Version)"
  expect_in "maintainer has an address" "@" "$(dpkg-deb -f "$deb" Maintainer)"
  # Every file where the system looks for it, and nothing else; the DOS
  # programs when the build made them.
  local dos_files=""
  if dos_built; then
    dos_files="
./usr/share/zarn/dos/FA.BAT
./usr/share/zarn/dos/FILE_ID.DIZ
./usr/share/zarn/dos/README.TXT
./usr/share/zarn/dos/ZARN.EXE
./usr/share/zarn/dos/ZARN10.EXE
./usr/share/zarn/dos/ZARN105.ZIP"
  fi
  expect "package contents" "./usr/bin/zarn
./usr/bin/zarn10
./usr/share/bash-completion/completions/zarn
./usr/share/bash-completion/completions/zarn10
./usr/share/doc/zarn/changelog.Debian.gz
./usr/share/fish/vendor_completions.d/zarn.fish
./usr/share/fish/vendor_completions.d/zarn10.fish
./usr/share/lintian/overrides/zarn
./usr/share/man/man1/zarn.1.gz
./usr/share/man/man1/zarn10.1.gz$dos_files
./usr/share/zarn/zarn.fish
./usr/share/zarn/zarn.sh
./usr/share/zsh/vendor-completions/_zarn" \
    "$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | LC_ALL=C sort)"
  if dos_built; then
    dpkg-deb -x "$deb" "$tmp/dos-deb"
    check_dos_folder "package" "$tmp/dos-deb/usr/share/zarn/dos"
  fi
  expect "files belong to root" "" "$(dpkg-deb -c "$deb" | awk '$2 != "root/root"')"
  expect "every directory of the package is 0755" "" \
    "$(dpkg-deb -c "$deb" | awk '$1 ~ /^d/ && $1 != "drwxr-xr-x" {print $1, $6}')"
  expect "every file of the package is 0644 or 0755" "" \
    "$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ && $1 != "-rw-r--r--" && $1 != "-rwxr-xr-x" {print $1, $6}')"
  # The programs are static: a package that depends on nothing, and a cpack
  # run that says why rather than reading like a warning.
  if [[ $(file -b "$build/zarn") == *"statically linked"* ]]; then
    expect "a static build's package depends on nothing" "" "$(dpkg-deb -f "$deb" Depends)"
    expect_in "cpack says the static programs need no other package" \
      "linked statically" "$(<"$tmp/cpack.log")"
  fi

  # The changelog's newest entry is this version, and is signed by the
  # package's maintainer.
  local top
  top=$(dpkg-deb --fsys-tarfile "$deb" | tar -xOf - ./usr/share/doc/zarn/changelog.Debian.gz | gzip -dc)
  expect "changelog's newest entry is the package's version" \
    "zarn ($(dpkg-deb -f "$deb" Version))" "$(head -n1 <<<"$top" | cut -d' ' -f1-2)"
  expect_in "changelog signed by the maintainer" " -- $(dpkg-deb -f "$deb" Maintainer)  " "$top"

  # lintian, where it is installed, finds nothing but the missing copyright
  # file: the licence is not chosen yet. A build linked shared, such as the
  # sanitizers', also gets notes on hardening flags it was not built with.
  if command -v lintian >/dev/null; then
    expect "lintian's findings" "E: zarn: no-copyright-file" \
      "$(lintian -EIL +pedantic "$deb" 2>&1 | grep -v '^running with root privileges' |
         grep -v '^I: zarn: hardening-no-\(bindnow\|fortify-functions\) ')"
  fi

  # The unpacked programs run.
  dpkg-deb -x "$deb" "$tmp/x"
  make_board
  run_program "$tmp/x/usr/bin/zarn" 'C:\BBS' 7
  expect "unpacked zarn jumps" "0 $board/area" "$status $cwd"
  run_program "$tmp/x/usr/bin/zarn10" 'C:\BBS' 7
  expect_in "unpacked zarn10 is 1.0" "Version 1.0 " "$out"

  # Depends names the package of every shared library the programs load
  # (none when they are linked statically), and this machine satisfies it.
  local depends program lib path owner
  depends=$(dpkg-deb -f "$deb" Depends)
  for program in zarn zarn10; do
    while read -r lib path; do
      owner=$(dpkg -S "$path" 2>/dev/null || dpkg -S "/usr$path" 2>/dev/null || dpkg -S "${path#/usr}" 2>/dev/null)
      owner=${owner%%:*}
      if [[ -z $owner ]]; then
        fail "$program loads $lib ($path), which no package here holds"
      elif [[ ", $depends," =~ [\ ,]"$owner"[\ ,] ]]; then
        pass "$program loads $lib from $owner, a dependency"
      else
        fail "$program loads $lib from $owner, missing in Depends: $depends"
      fi
    done < <(ldd "$tmp/x/usr/bin/$program" 2>/dev/null | awk '$2 == "=>" && $3 ~ /^\// {print $1, $3}')
  done
  local clause name op version have
  while read -r clause; do
    [[ -n $clause ]] || continue
    name=${clause%% *}
    have=$(dpkg-query -W -f='${Version}' "$name" 2>/dev/null)
    if [[ -z $have ]]; then
      fail "dependency $name is not installed here"
    elif [[ $clause == *"("* ]]; then
      op=${clause#*(} op=${op%% *} version=${clause#*"$op" } version=${version%)}
      if dpkg --compare-versions "$have" "$op" "$version"; then
        pass "dependency $clause satisfied by $have"
      else
        fail "dependency $clause not satisfied by $have"
      fi
    else
      pass "dependency $name installed"
    fi
  done < <(tr ',' '\n' <<<"$depends" | sed 's/^ *//; s/ *$//')

  # Installs into, and removes cleanly from, a throwaway root.  Its
  # dependencies are not in that root; they were checked above.
  local root=$tmp/root force=(--force-depends)
  mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
  : >"$root/var/lib/dpkg/status"
  [[ $(id -u) == 0 ]] || force+=(--force-not-root)
  if dpkg --root="$root" "${force[@]}" -i "$deb" >"$tmp/dpkg.log" 2>&1; then
    pass "dpkg -i into a throwaway root"
  else
    cat "$tmp/dpkg.log"
    fail "dpkg -i into a throwaway root"
  fi
  expect "installed in the root" "install ok installed" \
    "$(dpkg-query --admindir="$root/var/lib/dpkg" -W -f='${Status}' zarn 2>&1)"
  [[ -x $root/usr/bin/zarn ]] && pass "zarn is in the root's /usr/bin" || fail "no zarn in the root's /usr/bin"

  # A package made again, as after a rebuild, installs over this one as an
  # upgrade, where one of the same version would be "already installed".
  # Its version carries a stamp of the second it was made: wait for the next.
  local first_version second again_version
  first_version=$(dpkg-deb -f "$deb" Version)
  second=$(date -u +%s)
  while [[ $(date -u +%s) == "$second" ]]; do sleep 0.1; done
  if "$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$tmp/pkg2" >"$tmp/cpack.log" 2>&1; then
    local again=("$tmp"/pkg2/*.deb)
    expect "a package made again has the same file name" "${deb##*/}" "${again[0]##*/}"
    again_version=$(dpkg-deb -f "${again[0]}" Version)
    if dpkg --compare-versions "$again_version" gt "$first_version"; then
      pass "a package made again is newer: $again_version after $first_version"
    else
      fail "a package made again is not newer: $again_version after $first_version"
    fi
    if dpkg --root="$root" "${force[@]}" -i "${again[0]}" >"$tmp/dpkg.log" 2>&1; then
      expect_in "dpkg -i of it upgrades the installed one" "over ($first_version)" "$(<"$tmp/dpkg.log")"
    else
      cat "$tmp/dpkg.log"
      fail "dpkg -i of the package made again"
    fi
    expect "the root holds the newer one" "$again_version" \
      "$(dpkg-query --admindir="$root/var/lib/dpkg" -W -f='${Version}' zarn 2>&1)"
    expect "and its changelog says so" "zarn ($again_version)" \
      "$(gzip -dc "$root/usr/share/doc/zarn/changelog.Debian.gz" | head -n1 | cut -d' ' -f1-2)"
  else
    cat "$tmp/cpack.log"
    fail "cpack -G DEB, made again"
  fi
  dpkg --root="$root" "${force[@]}" -r zarn >"$tmp/dpkg.log" 2>&1 || { cat "$tmp/dpkg.log"; fail "dpkg -r"; }
  expect "dpkg -r leaves nothing behind" "" "$(find "$root" -path "$root/var" -prune -o ! -type d -print)"

  # On a throwaway machine (CI, as root, without zarn) the real thing too.
  if [[ ${CI-} == true && $(id -u) == 0 ]] && ! dpkg-query -W zarn >/dev/null 2>&1 &&
     [[ ! -e /usr/bin/zarn ]]; then
    if dpkg -i "$deb" >"$tmp/dpkg.log" 2>&1; then
      pass "dpkg -i"
      run_program /usr/bin/zarn 'C:\BBS' 7
      expect "installed zarn jumps" "0 $board/area" "$status $cwd"
      expect "man finds the installed page" /usr/share/man/man1/zarn.1.gz "$(man -w zarn 2>&1)"
      # The README's setup as written, but for where the board is, with the
      # PATH given back the zarn just installed (and found nowhere before).
      sh "$source_dir/examples/make-board.sh" "$tmp/bbs" >/dev/null
      if PATH=$PATH:/usr/bin run_setup bash /usr/share/zarn; then
        expect "the README's setup in bash after dpkg -i, then fa 7" \
          "status=0 pwd=$tmp/bbs/c/BBS/Files/Programs.old" "$got"
      fi
    else
      cat "$tmp/dpkg.log"
      fail "dpkg -i"
    fi
    dpkg -r zarn >"$tmp/dpkg.log" 2>&1 && pass "dpkg -r" || { cat "$tmp/dpkg.log"; fail "dpkg -r"; }
    [[ ! -e /usr/bin/zarn && ! -e /usr/share/zarn ]] && pass "dpkg -r removed the files" ||
      fail "dpkg -r left files behind"
    # fa itself now fails (no zarn), but the start-up file says nothing.
    if run_setup bash /usr/share/zarn; then
      expect "after dpkg -r, bash with the README's setup starts without a word about zarn.sh" \
        "" "$(grep -F /usr/share/zarn <<<"$said")"
    fi
  fi
}

case $group in
  programs) group_programs ;;
  shells) group_shells ;;
  manual) group_manual ;;
  bash-completion) group_bash_completion ;;
  zsh-completion) group_zsh_completion ;;
  fish-completion) group_fish_completion ;;
  deb) group_deb ;;
  dos) group_dos ;;
  setup-bash | setup-zsh | setup-fish) group_setup "${group#setup-}" ;;
  *) echo "unknown group: $group" >&2; exit 2 ;;
esac
if ((failures > 0)); then
  echo "$failures check(s) failed"
  exit 1
fi
