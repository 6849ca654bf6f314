#!/usr/bin/env bash
# The DOS programs' speed at a chosen DOSBox speed: three jumps, and three
# lists of 255 areas each followed by a jump, less the same DOSBox session
# with nothing run (DOSBox's own start). `cycles=fixed 300` is roughly an
# XT, `3000` an early 386. DOSBox charges nothing for BIOS and DOS calls,
# so a real machine is somewhat slower.
#
#   bench/dos.sh BUILD_DIR [CYCLES...]     # BUILD_DIR: a build with ZARN_DOS_TESTS=ON
#
# Prints, per case, the median of five sessions, in seconds for three runs.
set -euo pipefail

build=${1:?usage: bench/dos.sh BUILD_DIR [CYCLES...]}
shift
[ $# -gt 0 ] || set -- 300 3000
build=$(cd "$build" && pwd)
command -v dosbox >/dev/null || { echo "bench: dosbox is missing" >&2; exit 2; }

work=$(mktemp -d "${TMPDIR:-/tmp}/zarn-dosbench-XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/c/BBS/FILES" "$work/t" "$work/home"
cp "$build/dos/ZARN.EXE" "$build/tests/dos/tools/KEYFEED.COM" "$work/t/"

# A board of 260 AreaFiles named 00 to 6Z (the first 255 are listed), each
# AreaPath C:\BBS\A<name>\; area 73 has its directory.
python3 - "$work" <<'PY'
import os, sys
work = sys.argv[1]
digits = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"
for i in range(260):
    name = digits[i // 36] + digits[i % 36]
    record = bytearray(b" " * 212)
    path = ("C:\\BBS\\A" + name + "\\").encode()
    record[164:164 + len(path)] = path
    with open(os.path.join(work, "c", "BBS", "SYSTEM" + name + ".BBS"), "wb") as f:
        f.write(record)
for name in ("A73",):
    os.makedirs(os.path.join(work, "c", "BBS", name), exist_ok=True)
# KEYFEED's script: Enter at the first prompt, then 7, 3, Enter.
keys = [0x1C0D, 0x0837, 0x0433, 0x1C0D]
with open(os.path.join(work, "t", "LIST.KEY"), "wb") as f:
    for k in keys:
        f.write(b"K" + bytes([k & 0xFF, k >> 8]))
PY

session() {  # cycles, case (none, jump, list): seconds
  local conf=$work/dosbox.conf
  {
    printf '[sdl]\noutput=surface\n[dosbox]\nmachine=svga_s3\nmemsize=16\n'
    printf '[cpu]\ncore=auto\ncycles=fixed %s\n[mixer]\nnosound=true\n' "$1"
    printf '[speaker]\npcspeaker=false\n[sblaster]\nsbtype=none\n[dos]\nkeyboardlayout=none\n'
    printf '[autoexec]\nMOUNT C %s/c\nMOUNT T %s/t\nC:\n' "$work" "$work"
    for _ in 1 2 3; do
      case $2 in
        jump) printf 'T:\\ZARN.EXE C:\\BBS 73 > NUL\n' ;;
        list) printf 'T:\\KEYFEED T:\\LIST.KEY\nT:\\ZARN.EXE C:\\BBS > NUL\nT:\\KEYFEED /S T:\\K.TXT\n' ;;
      esac
      printf 'CD \\\n'
    done
    printf 'EXIT\n'
  } > "$conf"
  local start end
  start=$(date +%s.%N)
  HOME=$work/home SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
    timeout -k 5 600 dosbox -conf "$conf" -exit > /dev/null 2>&1
  end=$(date +%s.%N)
  echo "$end - $start" | bc
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

for cycles in "$@"; do
  base=$(for _ in 1 2 3 4 5; do session "$cycles" none; done | median)
  for kind in jump list; do
    t=$(for _ in 1 2 3 4 5; do session "$cycles" "$kind"; done | median)
    printf 'cycles=fixed %s, three %s runs: %.2f s\n' "$cycles" "$kind" "$(echo "$t - $base" | bc)"
  done
done
