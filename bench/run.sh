#!/usr/bin/env bash
# Start-up cost of zarn as a sysop meets it: the jump, the destination list
# and the jump in a crowded system directory, each set against /bin/true
# measured in the same run.
#
#   bench/run.sh                      # Release build in build-bench/, linked static (the default)
#   BENCH_LINK=shared bench/run.sh    # with -DZARN_LINK=shared (see CMakeLists.txt)
#
# Needs cmake, a C and C++ compiler, hyperfine, strace and GNU time
# (Debian: apt-get install hyperfine strace time).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${BENCH_BUILD_DIR:-$root/build-bench}
link=${BENCH_LINK:-static}

for tool in cmake cc hyperfine strace /usr/bin/time; do
  command -v "$tool" >/dev/null || { echo "bench: $tool is missing" >&2; exit 2; }
done

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
  -DZARN_LINK="$link" >/dev/null
cmake --build "$build" -j2 --target zarn zarn10 >/dev/null
zarn=$build/zarn
detached=$build/detached
cc -O2 -o "$detached" "$root/bench/detached.c"
list_floor=$build/list_floor
cc -O2 -o "$list_floor" "$root/bench/list_floor.c"

work=$(mktemp -d "${TMPDIR:-/tmp}/zarn-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT
[ -n "${BENCH_KEEP:-}" ] && trap - EXIT && echo "work dir kept: $work"

# --- The board: drive C: with 255 areas, each with its directory and
# dir.bbs, in four system directories that differ only in how many other
# files lie beside the AreaFiles. Every name is spelled as the program asks
# for it, so each is found by its exact name (a name in another case costs
# one read of its directory).
board=$work/c
junk=$(printf 'X:\\JUNK\\%.0s' $(seq 1 30))
area_file() {  # area_file FILE AREA: a 212-byte AreaFile for C:\FILES\A<AREA>\
  local path="C:\\FILES\\A$2\\"
  printf '%s%s%*s%s' "${junk:0:164}" "$path" $((40 - ${#path})) '' "${junk:0:8}" > "$1"
}
# An AreaFile name holds two characters for the area, so 255 areas take
# 1 to 99 and then letter and digit pairs (A0 to P5).
areas=$(seq 1 99; for l in A B C D E F G H I J K L M N O P; do for d in 0 1 2 3 4 5 6 7 8 9; do echo "$l$d"; done; done)
areas=$(echo "$areas" | head -n 255)
for a in $areas; do
  mkdir -p "$board/FILES/A$a"
  printf 'Area %s: files for the weary sysop\r\n' "$a" > "$board/FILES/A$a/dir.bbs"
done
for sys in BBS BBS1K BBS10K BBS100K; do
  mkdir -p "$board/$sys"
  for a in $areas; do area_file "$board/$sys/SYSTEM$a.BBS" "$a"; done
done
# The same areas named in lower case, as a FAT disk mounted on Linux shows
# them: no name is found as the program spells it.
for sys in bbslow bbslow100k; do
  mkdir -p "$board/$sys"
  for a in $areas; do area_file "$board/$sys/system${a,,}.bbs" "$a"; done
done
# Mixed case on disk, as the sample board has it: the AreaPaths say
# C:\BBSMIX\FILES\A7\, the disk holds BBSMIX/Files/A7, beside 10,000
# other files. Each directory is read at most once per option run, so
# --list costs about what it costs on the exact-case board.
mkdir -p "$board/BBSMIX"
for a in $areas; do
  mkdir -p "$board/BBSMIX/Files/A$a"
  printf 'Area %s: files for the weary sysop\r\n' "$a" > "$board/BBSMIX/Files/A$a/dir.bbs"
  path="C:\\BBSMIX\\FILES\\A$a\\"
  printf '%s%s%*s%s' "${junk:0:164}" "$path" $((40 - ${#path})) '' "${junk:0:8}" > "$board/BBSMIX/SYSTEM$a.BBS"
done
(cd "$board/BBSMIX" && seq -f 'F%07g.DAT' 1 10000 | xargs touch)
(cd "$board/bbslow100k" && seq -f 'f%07g.dat' 1 100000 | xargs touch)
(cd "$board/BBS1K" && seq -f 'F%07g.DAT' 1 1000 | xargs touch)
(cd "$board/BBS10K" && seq -f 'F%07g.DAT' 1 10000 | xargs touch)
(cd "$board/BBS100K" && seq -f 'F%07g.DAT' 1 100000 | xargs touch)
printf '\n7\n' > "$work/list-input"

# Only this board's drive: every ZARN_ variable of the caller is dropped.
for v in $(compgen -e | grep '^ZARN_' || true); do unset "$v"; done
export ZARN_DRIVE_C=$board
cd "$work"

# Every command runs with no terminal; what it writes goes to /dev/null.
# Two floors, for what the program cannot avoid: head-255 reads the first
# 212 bytes of every AreaFile (the list must read them all), and ls-100k
# reads the crowded directory once, unsorted (the first check must look at
# every name in it).
run() { echo "$detached $1 $2"; }
true_cmd=$(run /dev/null /bin/true)
jump=$(run /dev/null "$zarn C:\\BBS 7")
list=$(run "$work/list-input" "$zarn C:\\BBS")
list_lower=$(run "$work/list-input" "$zarn C:\\BBSLOW")
list_option=$(run /dev/null "$zarn --list C:\\BBS")
# The AreaFiles, relative to $work, where the runs are made.
area_files=("$work"/c/BBS/SYSTEM*.BBS)
area_files=("${area_files[@]#"$work"/}")

# The runs must do what is measured: a jump, and a list then a jump.
"$detached" /dev/null "$zarn" 'C:\BBS' 7 | grep -q 'Jumping to Area No. 7' ||
  { echo "bench: the jump did not happen" >&2; exit 1; }
listed=$("$detached" "$work/list-input" "$zarn" 'C:\BBS' | grep -o ' = ' | wc -l)
[ "$listed" -eq 255 ] || { echo "bench: the list showed $listed areas, not 255" >&2; exit 1; }
listed=$("$detached" "$work/list-input" "$zarn" 'C:\BBSLOW' | grep -o ' = ' | wc -l)
[ "$listed" -eq 255 ] || { echo "bench: the lower-case list showed $listed areas, not 255" >&2; exit 1; }
for sys in BBS BBSMIX; do
  listed=$("$detached" /dev/null "$zarn" --list "C:\\$sys" | awk -F'\t' '$4 ~ /^Area / && $3 != ""' | wc -l)
  [ "$listed" -eq 255 ] || { echo "bench: --list C:\\$sys gave $listed areas with directory and description, not 255" >&2; exit 1; }
done
listed=$("$detached" /dev/null "$list_floor" "$board" "${area_files[@]}" | awk -F'\t' '$4 ~ /^Area /' | wc -l)
[ "$listed" -eq 255 ] || { echo "bench: the list floor gave $listed lines, not 255" >&2; exit 1; }

echo "zarn $(git -C "$root" describe --always --dirty 2>/dev/null || echo '?'), link: $link," \
     "$(nproc) cores, $(uname -sr)"
hyperfine -N --warmup 20 --min-runs 200 --style basic \
  --export-csv "$work/times.csv" \
  -n true "$true_cmd" \
  -n jump "$jump" \
  -n list "$list" \
  -n list-lower "$list_lower" \
  -n list-option "$list_option" \
  -n list-mixed "$(run /dev/null "$zarn --list C:\\BBSMIX")" \
  -n list-floor "$(run /dev/null "$list_floor $board ${area_files[*]}")" \
  -n jump-lower "$(run /dev/null "$zarn C:\\BBSLOW 7")" \
  -n head-255 "$(run /dev/null "/usr/bin/head -q -c 212 ${area_files[*]}")" \
  -n jump-1k "$(run /dev/null "$zarn C:\\BBS1K 7")" \
  -n jump-10k "$(run /dev/null "$zarn C:\\BBS10K 7")" \
  -n jump-100k "$(run /dev/null "$zarn C:\\BBS100K 7")" \
  -n jump-l100k "$(run /dev/null "$zarn C:\\BBSLOW100K 7")" \
  -n ls-100k "ls -f $board/BBS100K" \
  > "$work/hyperfine.log" 2>&1 || { cat "$work/hyperfine.log" >&2; exit 1; }

syscalls() {  # system calls made by the program itself (not the wrapper)
  "$detached" "$1" /usr/bin/strace -f -c -o "$work/strace" "${@:2}" >/dev/null
  awk '$NF == "total" { print $4 }' "$work/strace"
}
peak_rss() {  # kilobytes
  "$detached" "$1" /usr/bin/time -v -o "$work/time" "${@:2}" >/dev/null
  awk -F': ' '/Maximum resident set size/ { print $2 }' "$work/time"
}

# One row per case: name, median (s), system calls, peak RSS (kB).
awk -F, 'NR > 1 { print $1, $4 }' "$work/times.csv" | while read -r name median; do
  case $name in
    true) args=(/dev/null /bin/true) ;;
    jump) args=(/dev/null "$zarn" 'C:\BBS' 7) ;;
    list) args=("$work/list-input" "$zarn" 'C:\BBS') ;;
    list-lower) args=("$work/list-input" "$zarn" 'C:\BBSLOW') ;;
    list-option) args=(/dev/null "$zarn" --list 'C:\BBS') ;;
    list-mixed) args=(/dev/null "$zarn" --list 'C:\BBSMIX') ;;
    list-floor) args=(/dev/null "$list_floor" "$board" "${area_files[@]}") ;;
    jump-lower) args=(/dev/null "$zarn" 'C:\BBSLOW' 7) ;;
    head-255) args=(/dev/null /usr/bin/head -q -c 212 "${area_files[@]}") ;;
    jump-1k) args=(/dev/null "$zarn" 'C:\BBS1K' 7) ;;
    jump-10k) args=(/dev/null "$zarn" 'C:\BBS10K' 7) ;;
    jump-100k) args=(/dev/null "$zarn" 'C:\BBS100K' 7) ;;
    jump-l100k) args=(/dev/null "$zarn" 'C:\BBSLOW100K' 7) ;;
    ls-100k) args=(/dev/null /bin/ls -f "$board/BBS100K") ;;
  esac
  echo "$name $median $(syscalls "${args[@]}") $(peak_rss "${args[@]}")"
done > "$work/rows"

echo
awk '
  { name[NR] = $1; med[$1] = $2; sys[$1] = $3; rss[$1] = $4 }
  END {
    printf "%-10s %10s %7s %9s %10s\n", "case", "median", "ratio", "syscalls", "peak RSS"
    for (i = 1; i <= NR; i++) {
      n = name[i]
      printf "%-10s %8.3fms %6.2fx %9d %7d kB\n", n, med[n] * 1000, med[n] / med["true"], sys[n], rss[n]
    }
    printf "\nother files beside the AreaFiles: each 10,000 add %.2f ms (100,000: %.1f ms more than none;\n",
      (med["jump-100k"] - med["jump"]) * 1000 / 10, (med["jump-100k"] - med["jump"]) * 1000
    printf "  ls -f of that directory alone takes %.1f ms)\n", med["ls-100k"] * 1000
    printf "targets: jump <= 1.15x true, <= 45 system calls, peak RSS < 2048 kB; list <= 2x true;\n"
    printf "         100,000 other files cost a jump at most 1.5x, in either case of names;\n"
    printf "         --list of 255 areas with descriptions <= 3x true\n"
    printf "now:     jump %.2fx, %d system calls, %d kB; list %.2fx; --list %.2fx;\n",
      med["jump"] / med["true"], sys["jump"], rss["jump"], med["list"] / med["true"],
      med["list-option"] / med["true"]
    printf "         100,000 other files: %.2fx (exact case), %.2fx (lower case)\n",
      med["jump-100k"] / med["jump"], med["jump-l100k"] / med["jump-lower"]
    printf "--list of 255 areas against its floors (target <= 1.5x list-floor):\n"
    printf "         %.2fx list-floor, %.2fx head-255; mixed case beside 10,000 files: %.2fx the exact-case --list\n",
      med["list-option"] / med["list-floor"], med["list-option"] / med["head-255"],
      med["list-mixed"] / med["list-option"]
    printf "         system calls: jump %d, jump-lower %d (target <= 45 each: %s); --list %d, mixed %d\n",
      sys["jump"], sys["jump-lower"],
      sys["jump"] <= 45 && sys["jump-lower"] <= 45 ? "met" : "MISSED",
      sys["list-option"], sys["list-mixed"]
  }' "$work/rows"

# Tab after `zarn C:\BBS ` in bash, on the 255 areas: the completion runs
# `zarn --list` and quotes what it offers. The median of 21 Tabs, timed
# inside bash once the program has been loaded from disk.
PATH=$build:$PATH ZARN_DRIVE_C=$board bash --norc --noprofile -c '
  . "$1/shell/completions/zarn.bash"
  COMP_WORDS=(zarn "C:\\BBS" "") COMP_CWORD=2 COMP_LINE="zarn C:\\BBS " COMP_POINT=${#COMP_LINE}
  _zarn zarn "" "C:\\BBS"
  for i in $(seq 21); do
    start=$EPOCHREALTIME
    _zarn zarn "" "C:\\BBS"
    end=$EPOCHREALTIME
    echo $(( 10#${end/./} - 10#${start/./} ))
  done | sort -n | sed -n 11p | awk -v n="${#COMPREPLY[@]}" "{ printf \"\\nbash Tab on 255 areas: %.1f ms (median of 21)\\n\", \$1 / 1000 }"' _ "$root"
