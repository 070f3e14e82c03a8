#!/usr/bin/env bash
# Builds the libFuzzer targets of tests/fuzz (the fuzz preset, in build/fuzz) and runs each one for
# a bounded time on a scratch copy of its seed corpus, two at a time where there are two cores.
# Fails, naming the target's log and crash file, on any crash, hang, leak or sanitizer report.
# Usage: scripts/fuzz.sh [seconds-per-target]   (default 60; FUZZ_ONLY=REGEX runs only matching targets)
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
if ! [[ "$seconds" =~ ^[0-9]+$ ]] || [ "$seconds" -eq 0 ]; then
  echo "usage: scripts/fuzz.sh [seconds-per-target]" >&2
  exit 2
fi

scripts/setup.sh
cores=$(nproc 2>/dev/null || echo 1)
build_jobs=$((cores < 6 ? cores : 6))
run_jobs=$((cores >= 2 ? 2 : 1))
out=build/fuzz
runs=$out/fuzz-runs

started=$(date +%s)
mkdir -p "$out"
if ! { cmake --preset fuzz && cmake --build --preset fuzz -j "$build_jobs"; } >"$out/fuzz-build.log" 2>&1; then
  tail -n 40 "$out/fuzz-build.log" >&2
  echo "fuzz: the build failed; the whole log is $out/fuzz-build.log" >&2
  exit 1
fi
built=$(date +%s)
echo "fuzz: build took $((built - started)) s ($build_jobs jobs)"

mapfile -t targets < <(find tests/fuzz -maxdepth 1 -name 'Fuzz*.cpp' -printf '%f\n' | sed 's/\.cpp$//' | sort | grep -E "${FUZZ_ONLY:-.}")

# Longest input tried: room for the larger seeds (the whole level table is 8 KB).
max_len() {
  case "$1" in
    FuzzSceneLoader | FuzzPrefab | FuzzLevelTable) echo 16384 ;;
    *) echo 8192 ;;
  esac
}

# Targets that read files write each input into a scratch folder: memory-backed where the
# machine has it, and removed afterwards even when a crash skipped the target's own clean-up.
scratch_root=${TMPDIR:-/tmp}
[ -d /dev/shm ] && [ -w /dev/shm ] && scratch_root=/dev/shm
scratch_tmp=$(mktemp -d "$scratch_root/sigil-fuzz.XXXXXX")
trap 'rm -rf "$scratch_tmp"' EXIT

run_target() {
  local t=$1 dir=$runs/$1
  rm -rf "$dir"
  mkdir -p "$dir/corpus" "$dir/artifacts"
  cp tests/fuzz/corpus/"$t"/* "$dir/corpus/"
  local dict=() words=tests/fuzz/$t.dict
  case "$t" in
    FuzzPrefab) words=tests/fuzz/FuzzSceneLoader.dict ;;     # templates are scene objects
    FuzzClassify) words=tests/fuzz/FuzzTemplateReader.dict ;;  # strokes are template files
  esac
  [ -f "$words" ] && dict=("-dict=$words")
  local rc=0
  TMPDIR=$scratch_tmp \
    ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=0 \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    timeout -k 10 $((seconds * 2 + 120)) "$out/tests/fuzz/$t" "$dir/corpus" "${dict[@]}" \
    -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=1024 \
    -max_len="$(max_len "$t")" -detect_leaks=1 -print_final_stats=1 \
    -artifact_prefix="$dir/artifacts/" >"$dir/log" 2>&1 || rc=$?
  echo "$rc" >"$dir/rc"
}

echo "fuzz: ${#targets[@]} targets, $seconds s each, $run_jobs at a time"
running=0
for t in "${targets[@]}"; do
  if [ "$running" -ge "$run_jobs" ]; then
    wait -n || true
    running=$((running - 1))
  fi
  run_target "$t" &
  running=$((running + 1))
done
wait || true
finished=$(date +%s)

failed=0
printf '%-24s %12s %8s %6s %7s %8s\n' target executions exec/s cov ft corpus
for t in "${targets[@]}"; do
  dir=$runs/$t
  log=$dir/log
  stat() { sed -n "s/^stat::$1: *//p" "$log" | tail -n 1; }
  last=$(grep -E '(DONE|pulse|NEW|REDUCE|INITED) +cov: ' "$log" | tail -n 1 || true)
  cov=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$last")
  ft=$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<<"$last")
  files=$(find "$dir/corpus" -type f | wc -l)
  bytes=$(find "$dir/corpus" -type f -printf '%s\n' | awk '{s += $1} END {print s + 0}')
  printf '%-24s %12s %8s %6s %7s %8s\n' "$t" "$(stat number_of_executed_units)" "$(stat average_exec_per_sec)" \
    "${cov:-?}" "${ft:-?}" "$files/$((bytes / 1024))K"
  artifacts=$(find "$dir/artifacts" -type f | sort)
  if [ "$(cat "$dir/rc")" != 0 ] || [ -n "$artifacts" ] ||
    grep -qE 'ERROR: (AddressSanitizer|LeakSanitizer|libFuzzer)|runtime error:|broken promise' "$log"; then
    failed=1
    {
      echo "fuzz: $t failed (exit $(cat "$dir/rc")); log: $log"
      grep -m 3 -E 'ERROR:|SUMMARY:|runtime error:|broken promise|terminate called|what\(\)' "$log" | sed 's/^/  /'
      for a in $artifacts; do echo "  input kept as $a"; done
      echo "  replay: $out/tests/fuzz/$t ${artifacts%%$'\n'*}"
    } >&2
  fi
done
echo "fuzz: runs took $((finished - built)) s; build and runs $((finished - started)) s"
exit "$failed"
