#!/usr/bin/env bash
# bare_build_test.sh SOURCE_DIR [CMAKE [CXX]]
#
# Builds zarn from a fresh copy of SOURCE_DIR (its files, none of its build
# directories) on a machine that has no googletest and no libvterm, as far
# as CMake can tell:
#
# - configuring succeeds, builds the programs alone, and says in one line
#   which packages the tests would need;
# - `cmake --build` and `cmake --install --prefix P` give the programs, the
#   shell files, the manual pages and the completions, and the programs run;
# - asking for the tests with -DBUILD_TESTING=ON is an error naming the
#   packages.
set -uo pipefail

source_dir=$(cd "$1" && pwd)
cmake=${2:-cmake}
cxx=${3:-c++}

failures=0
pass() { printf 'ok   %s\n' "$*"; }
fail() { printf 'FAIL %s\n' "$*"; failures=$((failures + 1)); }

tmp=$(mktemp -d "${TMPDIR:-/tmp}/zarn-bare.XXXXXX") || exit 1
trap 'rm -rf "$tmp"' EXIT

# The tree as a fresh clone has it: what git tracks, and new files not yet
# committed; without git, everything but build directories.
mkdir "$tmp/src" "$tmp/no-pkgconfig"
if git -C "$source_dir" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  (cd "$source_dir" && git ls-files -z --cached --others --exclude-standard |
     while IFS= read -r -d '' f; do [[ -e $f ]] && printf '%s\0' "$f"; done |
     tar --null -T - -cf -) | tar -xf - -C "$tmp/src"
else
  (cd "$source_dir" && tar --exclude='./build*' --exclude=./.git -cf - .) | tar -xf - -C "$tmp/src"
fi

# googletest is hidden from find_package, libvterm from pkg-config.
hide=(env PKG_CONFIG_LIBDIR="$tmp/no-pkgconfig" PKG_CONFIG_PATH=)
configure=(-DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_BUILD_TYPE=Release
           -DCMAKE_CXX_COMPILER="$cxx")

if out=$("${hide[@]}" "$cmake" -S "$tmp/src" -B "$tmp/build" "${configure[@]}" 2>&1); then
  pass "configures without the test libraries"
else
  printf '%s\n' "$out"
  fail "configuring without the test libraries"
  exit 1
fi
lines=$(grep -i 'test' <<<"$out" | grep -E 'libgtest-dev.*libvterm-dev')
if [[ -n $lines && $(wc -l <<<"$lines") == 1 ]]; then
  pass "one line names the packages the tests need: $lines"
else
  printf '%s\n' "$out"
  fail "no single line naming libgtest-dev and libvterm-dev"
fi
[[ $(grep '^BUILD_TESTING:' "$tmp/build/CMakeCache.txt") == *=OFF ]] &&
  pass "the tests are left out" || fail "BUILD_TESTING is not OFF"

if "$cmake" --build "$tmp/build" -j2 >"$tmp/build.log" 2>&1; then
  pass "builds"
else
  tail -n 40 "$tmp/build.log"
  fail "cmake --build"
  exit 1
fi
prefix=$tmp/prefix
if "$cmake" --install "$tmp/build" --prefix "$prefix" >"$tmp/install.log" 2>&1; then
  pass "installs"
else
  cat "$tmp/install.log"
  fail "cmake --install"
  exit 1
fi
want="bin/zarn
bin/zarn10
share/bash-completion/completions/zarn
share/bash-completion/completions/zarn10
share/fish/vendor_completions.d/zarn.fish
share/fish/vendor_completions.d/zarn10.fish
share/man/man1/zarn.1.gz
share/man/man1/zarn10.1.gz
share/zarn/zarn.fish
share/zarn/zarn.sh
share/zsh/site-functions/_zarn"
# The DOS programs come too where clang and ld.lld are found; where they
# are not, one line says so.
if [[ -f $tmp/build/dos/ZARN.EXE ]]; then
  want=$(printf '%s\n' "$want" share/zarn/dos/{FA.BAT,FILE_ID.DIZ,README.TXT,ZARN.EXE,ZARN10.EXE,ZARN105.ZIP} |
         LC_ALL=C sort)
else
  [[ $(grep -c 'DOS programs left out' <<<"$out") == 1 ]] &&
    pass "one line says why the DOS programs are left out" ||
    fail "no DOS programs and no single line saying why"
fi
got=$(cd "$prefix" && find . ! -type d | sed 's|^\./||' | LC_ALL=C sort)
if [[ $got == "$want" ]]; then
  pass "installs the programs, shell files, manual pages and completions"
else
  fail "installed files"
  diff <(printf '%s\n' "$want") <(printf '%s\n' "$got")
fi
for program in zarn zarn10; do
  out=$(setsid -w "$prefix/bin/$program" </dev/null 2>&1)
  [[ $out == *" Zarn!   Version "* ]] && pass "installed $program runs" ||
    fail "installed $program does not show its banner: $out"
done

# The tests asked for, without their libraries.
if out=$("${hide[@]}" "$cmake" -S "$tmp/src" -B "$tmp/build-tests" "${configure[@]}" \
           -DBUILD_TESTING=ON 2>&1); then
  fail "-DBUILD_TESTING=ON without the test libraries configured"
elif [[ $out == *libgtest-dev* && $out == *libvterm-dev* ]]; then
  pass "-DBUILD_TESTING=ON without the test libraries is an error naming the packages"
else
  printf '%s\n' "$out"
  fail "-DBUILD_TESTING=ON fails without naming libgtest-dev and libvterm-dev"
fi

if ((failures > 0)); then
  echo "$failures check(s) failed"
  exit 1
fi
