#!/usr/bin/env bash
# Plays the bot's games that show whether a change moved any game, and writes their lines without
# the timings into a folder: scripts/bot-lines.sh BINARY FOLDER. Run it for a build before and after
# a change, then `diff -r BEFORE AFTER`: a change that should play the same must print nothing.
# Games: the perfect bot with seeds 1, 2, 3 and 7 (35 runs each), the casual bot with seed 5 (20 runs)
# and the soak with seed 3 (100 runs), each in a fresh data folder.
set -euo pipefail
bin=${1:?usage: bot-lines.sh BINARY FOLDER}
out=${2:?usage: bot-lines.sh BINARY FOLDER}
mkdir -p "$out"
play() {  # name, options...
  local name=$1 data
  shift
  data=$(mktemp -d)
  "$bin" "$@" --data-dir "$data" 2>&1 | sed -E -e 's/, [0-9]+ ms$//' -e '/wall:|heap|resident/d' >"$out/$name.txt"
  rm -rf "$data"
}
for seed in 1 2 3 7; do play "perfect-seed$seed" --headless --autoplay --runs 35 --seed "$seed"; done
play casual-seed5 --headless --autoplay --runs 20 --skill casual --seed 5
play soak-seed3 --headless --soak --runs 100 --seed 3
echo "bot-lines: $(cat "$out"/*.txt | wc -l) lines in $out"
