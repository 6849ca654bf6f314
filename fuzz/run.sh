#!/usr/bin/env bash
# Builds every fuzz target with clang (libFuzzer, ASan, UBSan) and runs each
# for a short, bounded time over its committed seeds. Exits non-zero when any
# target crashes, leaks, hangs or breaks one of its properties.
#
#   fuzz/run.sh                         # 6 s per target
#   FUZZ_SECONDS=3600 fuzz/run.sh       # an hour per target
#   FUZZ_TARGETS="fuzz_keys fuzz_drives" fuzz/run.sh
#
# New inputs found go to <build>/corpus/<target>/ (not to the committed
# seeds); a crash leaves its input in <build>/artifacts/<target>/.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${FUZZ_BUILD_DIR:-$root/build-fuzz}
seconds=${FUZZ_SECONDS:-6}
all_targets="fuzz_area_file fuzz_catalogue fuzz_jump fuzz_files fuzz_wildcard fuzz_drives fuzz_keys fuzz_screen fuzz_glyphs fuzz_failure fuzz_options"
targets=${FUZZ_TARGETS:-$all_targets}

cmake -S "$root/fuzz" -B "$build" -DCMAKE_CXX_COMPILER="${FUZZ_CXX:-clang++}" >/dev/null
cmake --build "$build" -j2 >/dev/null

mkdir -p "$build/logs"
failed=()
for t in $targets; do
  mkdir -p "$build/corpus/$t" "$build/artifacts/$t"
  log="$build/logs/$t.log"
  # The first corpus directory receives what the run finds; the committed
  # seeds (with the regression cases of past crashes) are read only.
  if "$build/$t" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 \
       -artifact_prefix="$build/artifacts/$t/" \
       "$build/corpus/$t" "$root/fuzz/corpus/$t" >"$log" 2>&1; then
    runs=$(grep -oE '^Done [0-9]+ runs' "$log" | grep -oE '[0-9]+' || echo '?')
    printf '%-16s ok    %10s runs in %ss\n' "$t" "$runs" "$seconds"
  else
    printf '%-16s FAILED (log: %s)\n' "$t" "$log"
    grep -E 'property failed|ERROR:|runtime error|Test unit written' "$log" | head -5 | sed 's/^/    /'
    failed+=("$t")
  fi
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzzing failed: ${failed[*]}"
  exit 1
fi
echo "fuzzing passed: $(echo $targets | wc -w) targets"
