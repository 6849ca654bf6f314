#!/usr/bin/env bash
# Builds zarn and runs every test: once plain, once under AddressSanitizer
# and UndefinedBehaviorSanitizer, then each fuzz target for a short while.
# Installs what the tests need from Debian's packages first.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(cmake g++ make pkg-config libgtest-dev libvterm-dev
          bash dash zsh fish ksh bash-completion man-db groff-base
          dpkg-dev file clang libclang-rt-14-dev util-linux strace shellcheck tmux)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo=sudo
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

jobs=$(nproc)
run_suite() {  # build-dir, extra cmake arguments...
  local dir=$1
  shift
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
  cmake --build "$dir" -j"$jobs"
  ctest --test-dir "$dir" --output-on-failure -j"$jobs" --timeout 300
}

echo "== plain build"
run_suite build-test
echo "== AddressSanitizer and UndefinedBehaviorSanitizer"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  run_suite build-asan -DZARN_SANITIZE=ON
if [ -x fuzz/run.sh ]; then
  echo "== fuzz targets, a short run each"
  bash fuzz/run.sh
fi
