#!/usr/bin/env bash
# Builds zarn and runs every test: once plain, once under AddressSanitizer
# and UndefinedBehaviorSanitizer, then each fuzz target for a short while.
#
# First it checks for the Debian packages the tests need, says which are
# missing and what for, and installs them with apt-get (through sudo unless
# run as root). With ZARN_NO_INSTALL=1 it installs nothing: it lists what is
# missing and stops with status 1.
set -euo pipefail
cd "$(dirname "$0")/.."

# The packages, and what each group of them is for.
needs=(
  "cmake g++ make|to build zarn and its tests"
  "pkg-config libgtest-dev libvterm-dev|unit tests (googletest), terminal tests (libvterm)"
  "bash dash zsh fish ksh|the change of directory in each shell"
  "bash-completion|bash's completion test"
  "man-db groff-base|the manual pages' test"
  "dpkg-dev file|the Debian package's test (cpack, dpkg-shlibdeps)"
  "clang libclang-rt-14-dev|the fuzz targets (libFuzzer)"
  "lld llvm g++-multilib|the DOS programs ZARN.EXE and ZARN10.EXE (clang -m16, ld.lld, llvm-ar, 32-bit C++ headers)"
  "dosbox|the DOS programs tested on DOS itself, in DOSBox (tests/dos)"
  "util-linux|setsid, to run the programs without a terminal"
  "bsdutils|script, a terminal for the shell functions run with standard output closed"
  "strace|fault tests that watch or interrupt the programs' system calls"
  "shellcheck|the lint of the sh-family shell functions"
  "tmux|a closed-terminal test of the shell functions"
)
missing=() report=()
if command -v dpkg-query >/dev/null; then
  for need in "${needs[@]}"; do
    for p in ${need%%|*}; do
      if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
        report+=("$(printf '  %-22s %s' "$p" "${need#*|}")")
      fi
    done
  done
else
  echo "run-all.sh: no dpkg-query, so not a Debian system: the packages are not checked;" \
       "see the list in tests/run-all.sh."
fi
if [ ${#missing[@]} -gt 0 ]; then
  if [ -n "${ZARN_NO_INSTALL-}" ] && [ "${ZARN_NO_INSTALL}" != 0 ]; then
    echo "run-all.sh: the tests need these packages, which are not installed:"
    printf '%s\n' "${report[@]}"
    echo "ZARN_NO_INSTALL is set, so nothing was installed and no test was run. Install them:"
    echo "  sudo apt-get install ${missing[*]}"
    echo "or run tests/run-all.sh without ZARN_NO_INSTALL to have it install them."
    exit 1
  fi
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || {
      echo "run-all.sh: these packages are missing and installing them needs root (no sudo here): ${missing[*]}"
      exit 1
    }
    sudo=sudo
  fi
  echo "run-all.sh: the tests need these packages, which are not installed:"
  printf '%s\n' "${report[@]}"
  echo "Installing them with ${sudo:+sudo }apt-get (ZARN_NO_INSTALL=1 installs nothing and stops here instead)."
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

jobs=$(nproc)
# Each step says how long it took, so a slow one shows in a CI log.
step() {  # what, command...
  local what=$1 start=$SECONDS
  shift
  "$@"
  echo "-- $what: $((SECONDS - start)) s"
}
run_suite() {  # build-dir, extra cmake arguments...
  local dir=$1
  shift
  step configure cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZARN_WERROR=ON "$@"
  step build cmake --build "$dir" -j"$jobs"
  step tests ctest --test-dir "$dir" --output-on-failure -j"$jobs" --timeout 300
}

# The DOS programs are built and tested in the plain build and must be
# there (ON makes a missing DOSBox or DOS toolchain an error). The
# sanitizers change nothing inside DOSBox, so the second build leaves the
# DOS programs out altogether.
echo "== plain build"
run_suite build-test -DZARN_DOS_TESTS=ON
echo "== AddressSanitizer and UndefinedBehaviorSanitizer"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  run_suite build-asan -DZARN_SANITIZE=ON -DZARN_DOS=OFF -DZARN_DOS_TESTS=OFF
if [ -x fuzz/run.sh ]; then
  echo "== fuzz targets, a short run each"
  step fuzzing bash fuzz/run.sh
fi
echo "== all passed in $SECONDS s"
