#!/bin/bash
# Tab on the area parameter offers areas that work: each word, as the shell
# hands it to the program once the line runs, opens the very AreaFile it
# was offered for.  The board's names are in code page 437, in UTF-8, hold
# a byte that steers terminals, and have a SYSTEM0.BBS beside SYSTEM.BBS,
# which no area opens and which is not offered.
#
#   complete_areas_test.sh SHELL ZARN_DIR SOURCE_DIR
#
# SHELL is bash, zsh or fish.  Exit status 77 when it is not installed.
set -u
export LC_ALL=C.UTF-8

sh=$1 zarn_dir=$(cd "$2" && pwd) src=$(cd "$3" && pwd)
command -v "$sh" >/dev/null 2>&1 || { echo "SKIP: $sh is not installed"; exit 77; }

W=$(mktemp -d "${TMPDIR:-/tmp}/zarn-complete-test.XXXXXX") || exit 1
trap 'rm -rf "$W"' EXIT
W=$(cd "$W" && pwd -P)
board=$W/board
export PATH=$zarn_dir:/usr/bin:/bin HOME=$W
for letter in {A..Z}; do unset "ZARN_DRIVE_$letter"; done
export ZARN_DRIVE_C=$board

# area_file NAME DIR: an AreaFile in $board/BBS whose AreaPath is C:\DIR\.
area_file() {
  mkdir -p "$board/BBS" "$board/$2"
  {
    head -c 164 /dev/zero
    printf 'C:\\%s\\' "$2"
    head -c $((40 - 4 - ${#2})) /dev/zero
    head -c 8 /dev/zero
  } >"$board/BBS/$1"
}
area_file SYSTEM.BBS PLAIN
area_file SYSTEM0.BBS ZERO
area_file SYSTEM7.BBS SEVEN
area_file "$(printf 'SYSTEM\202.BBS')" CP437
area_file "$(printf 'SYSTEM\303\251.BBS')" UTF8
area_file "$(printf 'SYSTEM\233.BBS')" CSI

# The words offered, one a line, each as the program would receive it.
offered() {
  case $sh in
    bash)
      bash --norc --noprofile -c '
        . "$1/shell/completions/zarn.bash"
        COMP_WORDS=(zarn "$2" "") COMP_CWORD=2 COMP_LINE="zarn $2 " COMP_POINT=${#COMP_LINE}
        _zarn zarn "" "$2"
        # The line runs as completed: each word as the shell parses it.
        for w in "${COMPREPLY[@]}"; do eval "printf %s\\\\n $w"; done' _ "$src" "$board/BBS"
      ;;
    zsh)
      (cd "$W" && zsh -f "$src/tests/install/zsh_complete.zsh" "$src/shell/completions" : \
         "zarn $board/BBS ") | tr ' ' '\n'
      ;;
    fish)
      fish --no-config -c 'source $argv[1]/shell/completions/zarn.fish; complete -C "zarn $argv[2] "' \
        "$src" "$board/BBS/" | cut -f1
      ;;
  esac
}

# Each word offered, through --path, to the host directory it opens.
got=$(offered | while IFS= read -r area; do
        [ -n "$area" ] || continue
        printf '%s -> %s\n' "$(printf %s "$area" | od -An -tx1 | tr -d ' ')" \
          "$(zarn --path "$board/BBS" "$(printf %s "$area" | sed 's/\\/\\x5C/g')" 2>&1 | sed "s|^$board/||")"
      done | LC_ALL=C sort)
want=$(LC_ALL=C sort <<'EOF'
30 -> PLAIN
37 -> SEVEN
82 -> CP437
c3a9 -> UTF8
9b -> CSI
EOF
)
if [ "$got" = "$want" ]; then
  echo "ok   $sh: the areas offered open their own AreaFiles"
  exit 0
fi
echo "FAIL $sh: the areas offered, as hex bytes, and what --path opens for each"
echo "want:"; printf '%s\n' "$want"
echo "got:"; printf '%s\n' "$got"
exit 1
