#!/usr/bin/env bash
# run_all_test.sh SOURCE_DIR
#
# tests/run-all.sh on a machine where no package it needs is installed
# (dpkg-query, apt-get and sudo are stand-ins that record their calls):
# - with ZARN_NO_INSTALL=1 it lists every package with what it is for,
#   installs nothing, runs nothing and ends with status 1;
# - without it, it says what it will install before apt-get runs.
set -uo pipefail
source_dir=$(cd "$1" && pwd)

failures=0
fail() { printf 'FAIL %s\n' "$*"; failures=$((failures + 1)); }

tmp=$(mktemp -d "${TMPDIR:-/tmp}/zarn-run-all.XXXXXX") || exit 1
trap 'rm -rf "$tmp"' EXIT
mkdir "$tmp/bin"
cat >"$tmp/bin/dpkg-query" <<'STUB'
#!/bin/sh
echo "dpkg-query: no packages found matching $*" >&2
exit 1
STUB
cat >"$tmp/bin/apt-get" <<'STUB'
#!/bin/sh
echo "apt-get $*" >>"$ZARN_TEST_CALLS"
echo "CALLED: apt-get $*"
# The install fails, which stops the script before the suite runs.
case $1 in update) exit 0 ;; *) exit 3 ;; esac
STUB
cat >"$tmp/bin/sudo" <<'STUB'
#!/bin/sh
exec "$@"
STUB
chmod +x "$tmp/bin"/*
export PATH="$tmp/bin:$PATH" ZARN_TEST_CALLS=$tmp/calls
: >"$tmp/calls"

out=$(ZARN_NO_INSTALL=1 bash "$source_dir/tests/run-all.sh" 2>&1)
status=$?
((status == 1)) || fail "ZARN_NO_INSTALL=1: status $status, want 1"
[[ ! -s $tmp/calls ]] || fail "ZARN_NO_INSTALL=1 called: $(<"$tmp/calls")"
[[ $out != *"== plain build"* ]] || fail "ZARN_NO_INSTALL=1 went on to the tests"
for p in cmake libgtest-dev libvterm-dev zsh fish clang; do
  grep -qE "^  $p +[a-z]" <<<"$out" || fail "ZARN_NO_INSTALL=1 does not list $p with its purpose: $out"
done
grep -qF "nothing was installed" <<<"$out" || fail "ZARN_NO_INSTALL=1 does not say nothing was installed: $out"

out=$(bash "$source_dir/tests/run-all.sh" 2>&1)
[[ $(head -n1 "$tmp/calls") == "apt-get update -qq" ]] || fail "apt-get update is not the first call: $(<"$tmp/calls")"
grep -q "^apt-get install .*libgtest-dev" "$tmp/calls" || fail "apt-get install was not asked for libgtest-dev: $(<"$tmp/calls")"
said=${out%%CALLED:*}
[[ $said == *"  libvterm-dev"*"Installing them with"* ]] ||
  fail "run-all.sh does not say what it installs before apt-get runs: $out"

if ((failures > 0)); then
  echo "$failures check(s) failed"
  exit 1
fi
echo "all passed"
