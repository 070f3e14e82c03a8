#!/bin/bash
# Pictures of every figure up close, to look at after changing tools/make_figures.py:
#   tools/figure_gallery.sh [OUT_FOLDER] [WxH]      (default build/gallery/pictures, 540x960)
# Builds a throwaway assets folder in build/gallery whose game scene is the real level table
# with five levels swapped for line-ups (the plain kinds; the single-element enemies and the
# benders; each boss beside its kin), then shows each one's main menu, where the first stage
# stands waiting, in a window under xvfb-run. Needs a built build/dev/app/sigilcast.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/build/gallery/pictures}
size=${2:-540x960}
exe=$root/build/dev/app/sigilcast
gallery=$root/build/gallery/assets
[ -x "$exe" ] || { echo "figure_gallery: build the dev preset first ($exe is missing)" >&2; exit 1; }
rm -rf "$gallery" && mkdir -p "$gallery/scenes" "$out"
for d in prefabs Resources controllers levels; do ln -s "$root/assets/$d" "$gallery/$d"; done
python3 - "$root" "$gallery" <<'PY'
import json, sys
root, gallery = sys.argv[1], sys.argv[2]
table = json.load(open(root + "/assets/levels/levels.json"))
table["base"] = root + "/assets/levels/MainBase.json"
line_ups = [
    {"stages": [{"things": ["melee -2.1 7", "shield -0.7 7", "ice 0.7 7", "melee 2.1 7"]}]},
    {"stages": [{"things": ["singular:earth -2.2 8", "singular:air -0.75 8", "singular:fire 0.75 8",
                            "singular:water 2.2 8", "bender:earth -3.6 13", "bender:air -1.8 13",
                            "bender:fire 0 13", "bender:water 1.8 13", "bender:electric 3.6 13"]}]},
    {"type": "BOSS", "stages": [{"things": ["boss 0 9", "melee 2.5 9"]}]},
    {"type": "BOSS", "stages": [{"things": ["iceboss 0 9", "ice 2.5 9"]}]},
    {"type": "BOSS", "stages": [{"things": ["runner 0 8", "shield 2.2 8"]}]},
]
table["levels"][25:30] = line_ups  # late levels: every element is owned by then
json.dump(table, open(gallery + "/gallery.json", "w"))
PY
"$root/build/dev/tools/sigil_levels" "$gallery/gallery.json" "$gallery/scenes/Main.json" >/dev/null
data=$(mktemp -d)  # a fresh saved game for each picture, removed at the end
trap 'rm -rf "$data"' EXIT
names=(kinds singular-and-benders boss ice-boss runner-boss)
for i in 0 1 2 3 4; do
  xvfb-run -a "$exe" --assets "$gallery" --level $((25 + i)) --size "$size" --frames 40 \
    --screenshot "$out/${names[$i]}-$size.png" --data-dir "$data/$i" >/dev/null 2>&1 &
done
wait
ls "$out"/*-"$size".png
