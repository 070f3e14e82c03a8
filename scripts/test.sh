#!/usr/bin/env bash
# Installs what is missing, then checks that every C++ file is laid out as .clang-format says (seconds),
# and builds and runs every test: the whole suite under address and undefined-behaviour sanitizers (a
# debug build with warnings as errors), every fuzz target for a bounded time (30 s each), and the browser
# build played in headless Chromium. Give stage names to run only those; `dev` is the plain debug
# build's suite, the quick one while working: scripts/test.sh dev
set -euo pipefail
cd "$(dirname "$0")/.."
stages=("$@")
[ ${#stages[@]} -eq 0 ] && stages=(format asan fuzz web)
jobs=$(nproc 2>/dev/null || echo 2)

want_web=0
for s in "${stages[@]}"; do [ "$s" = web ] && want_web=1; done
if [ "$want_web" = 1 ]; then scripts/setup.sh web; else scripts/setup.sh; fi

started=$(date +%s)
stage_started=$started
stage_done() { echo "test: $1 done in $(( $(date +%s) - stage_started )) s"; stage_started=$(date +%s); }

run_suite() {  # preset
  cmake --preset "$1" >/dev/null
  cmake --build --preset "$1" -j "$jobs"
  ctest --preset "$1" -j "$jobs"
}

for stage in "${stages[@]}"; do
  case "$stage" in
    # Seconds: every C++ file laid out as .clang-format says, before anything is built.
    format) scripts/format.sh --check ;;
    dev) run_suite dev ;;
    # Leak checks stay on except in the window tests, whose GL, X and D-Bus libraries keep their
    # allocations until exit (those tests set their own options).
    asan) run_suite asan ;;
    # 30 s a target keeps the whole run inside CI's half hour on two cores; scripts/fuzz.sh alone
    # defaults to 60.
    fuzz) scripts/fuzz.sh "${SIGIL_FUZZ_SECONDS:-30}" ;;
    web)
      scripts/web.sh
      (cd tests/web && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
      code=0
      node tests/web/web-play.test.mjs build/web/site || code=$?
      # 77: no Chromium can run here; the test said why.
      if [ "$code" -ne 0 ] && [ "$code" -ne 77 ]; then exit "$code"; fi
      ;;
    *) echo "test: unknown stage '$stage' (known: format dev asan fuzz web)" >&2; exit 2 ;;
  esac
  stage_done "$stage"
done
echo "test: all passed in $(( $(date +%s) - started )) s"
