#!/usr/bin/env bash
# Retakes the README's pictures into docs/pictures/: the game in its portrait window under
# xvfb-run, each shot from a fresh data folder, the bot at the controls where a run is needed.
#
#   scripts/pictures.sh            every shot
#   scripts/pictures.sh boss win   only these
#   PICTURES_JOBS=4 scripts/pictures.sh   that many shots at once (default 2)
#   PICTURES_BUILD_JOBS=6 scripts/pictures.sh   build jobs for the runner (default 4)
#   SIGILCAST=path/to/sigilcast scripts/pictures.sh   a runner already built (default: build the
#                                  release preset's)
#
# The moment of each shot is its frame count (frames of 1/60 s from the start of the run, the
# bot's menu taps included); tune them in the table below when play changes.
set -euo pipefail
cd "$(dirname "$0")/.."

# name      frames  options                      what it shows
SHOTS='
menu        30      --level 0                    the main menu with its level number
tutorial    565     --lose --level 0             a tutorial level: the hint band, the ghost finger tracing the square
fizzle      494     --lose --level 1 --stroke assets/Resources/GestureSet/10-stylus-MEDIUM/fire-1.xml@450 --stroke-flip-y  a triangle before fire is won: the fizzle and its reason
hit         519     --autoplay --level 0         a boulder hitting the first enemy: it flashes, the view shakes
boss        1070    --autoplay --level 4         the boss of level 5 struck, its bar over its head
win         1320    --autoplay --level 1         the win that gives fire: the new element drawn
strike      875     --lose --level 0             the strike that loses: red edge and shake before the end screen
loss        920     --lose --level 0             the end screen of a lost level
'

out=docs/pictures
jobs=${PICTURES_JOBS:-2}
exe=${SIGILCAST:-}
if [ -z "$exe" ]; then
  scripts/setup.sh
  cmake --preset release >/dev/null
  cmake --build --preset release -j "${PICTURES_BUILD_JOBS:-4}" --target sigilcast
  exe=build/release/app/sigilcast
fi
command -v xvfb-run >/dev/null || { echo "pictures.sh: xvfb-run is needed (apt-get install xvfb)" >&2; exit 1; }
mkdir -p "$out"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

shot() {  # name frames options...
  local name=$1 frames=$2
  shift 2
  mkdir -p "$scratch/$name"
  if xvfb-run -a "$exe" "$@" --data-dir "$scratch/$name" --frames "$frames" --screenshot "$out/$name.png" \
      >"$scratch/$name.log" 2>&1; then
    echo "$out/$name.png ($frames frames: $*)"
  else
    echo "pictures.sh: $name failed:" >&2
    cat "$scratch/$name.log" >&2
    return 1
  fi
}

wanted=" $* "
failed=0
running=0
while read -r name frames options; do
  [ -n "$name" ] || continue
  options=${options%%  *}  # the description after two spaces is for the reader
  if [ $# -gt 0 ] && [[ "$wanted" != *" $name "* ]]; then continue; fi
  # shellcheck disable=SC2086 # the options are words
  shot "$name" "$frames" $options &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n || failed=1
    running=$((running - 1))
  fi
done <<<"$SHOTS"
while [ "$running" -gt 0 ]; do
  wait -n || failed=1
  running=$((running - 1))
done
exit "$failed"
