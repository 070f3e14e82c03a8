#!/usr/bin/env bash
# The long runs, in an optimised build of their own (build/soak): the 1,000-run soak of the
# headless bot game (losses, restarts and level-select reloads mixed in; live counts and memory
# between runs) and the 1,000-run kill -9 run over one data folder. Prints both reports; exits
# non-zero when either fails. RUNS, KILLS and SEED override the lengths: RUNS=200 scripts/soak.sh
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${RUNS:-1000}
kills=${KILLS:-$((runs / 2))}
seed=${SEED:-1}
build=build/soak
jobs=$(nproc 2>/dev/null || echo 2)
[ "$jobs" -gt 6 ] && jobs=6

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target sigilcast sigil_kill_soak -j "$jobs"

work=$(mktemp -d "${TMPDIR:-/tmp}/sigil-soak.XXXXXX")
trap 'rm -rf "$work"' EXIT

code=0
echo "== soak: $runs runs, seed $seed"
"$build/app/sigilcast" --soak --runs "$runs" --seed "$seed" --data-dir "$work/soak" || code=$?
echo "== kill -9: $runs runs, about $kills kills, seed $seed"
"$build/tests/soak/sigil_kill_soak" --game "$build/app/sigilcast" --runs "$runs" --kills "$kills" --seed "$seed" \
  --data-dir "$work/kill" || code=$?
[ "$code" -eq 0 ] && echo "soak.sh: both passed" || echo "soak.sh: FAILED (exit $code)"
exit "$code"
