#!/usr/bin/env python3
# Scores the stroke model's squares, circles and triangles against the shipped set beside the
# recorded human ones, over a small grid of how early a fast and a medium movement start, so the
# model can be set to draw as people do (see docs/gestures.md).
#
#   python3 tools/calibrate_stroke_model.py [--sigilcast build/release/app/sigilcast]
#
# Prints, per grid point and for the humans: right / wrong / nothing in %, the median score and
# the lowest tenth's score, at scale 3, one point a frame. Seed 11: never used to measure the set.
import argparse
import collections
import glob
import itertools
import os
import re
import statistics
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import stroke_model as m  # noqa: E402
import synth_strokes as s  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
ELEMENT_OF = {"rectangle": "EARTH", "circle": "AIR", "triangle": "FIRE"}


def score(sigilcast, files):
    out = subprocess.run([sigilcast, "--classify", "--flip-y", "--scale", "3"] + files,
                         check=True, capture_output=True, text=True).stdout
    t = collections.defaultdict(lambda: [0, 0, 0, []])
    for line in out.splitlines():
        f = line.split("\t")
        if len(f) != 4:
            continue
        shape = re.sub(r"\d+$", "", os.path.splitext(os.path.basename(f[0]))[0])
        r = t[shape]
        r[0 if f[3] == ELEMENT_OF[shape] else 2 if f[3] == "NONE" else 1] += 1
        r[3].append(float(f[2]))
    cells = []
    for shape in ELEMENT_OF:
        right, wrong, nothing, scores = t[shape]
        n = right + wrong + nothing
        cells.append(f"{shape} {100 * right / n:.1f}/{100 * wrong / n:.1f}/{100 * nothing / n:.1f} "
                     f"{statistics.median(scores):.3f} {sorted(scores)[len(scores) // 10]:.3f}")
    return " | ".join(cells)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--sigilcast", default=os.path.join(ROOT, "build", "release", "app", "sigilcast"))
    args = ap.parse_args()
    human = sorted(glob.glob(os.path.join(ROOT, "..", "shared", "gestures", "unistroke-dev", "s*", "*", "*.xml")))
    human = [f for f in human if re.sub(r"\d+$", "", os.path.basename(f)[:-4]) in ELEMENT_OF]
    print("people\t\t" + score(args.sigilcast, human))
    work = tempfile.mkdtemp(prefix="calibrate-")
    chosen = {k: v["overlap"] for k, v in m.SPEEDS.items()}
    for fast, medium in itertools.product((0.675, 0.8, 0.9), (0.9, 0.975)):
        m.SPEEDS["fast"]["overlap"], m.SPEEDS["medium"]["overlap"] = fast, medium
        rng = m.new_rng(11)
        files = []
        for speed in m.SPEEDS:
            os.makedirs(os.path.join(work, f"{fast}-{medium}", speed), exist_ok=True)
            for shape in ELEMENT_OF:
                for i in range(30):
                    f = os.path.join(work, f"{fast}-{medium}", speed, f"{shape}{i + 1:02d}.xml")
                    s.write(f, shape, speed, s.stroke(shape, speed, rng))
                    files.append(f)
        mark = " (the model's)" if (fast, medium) == (chosen["fast"], chosen["medium"]) else ""
        print(f"fast {fast}, medium {medium}{mark}\t" + score(args.sigilcast, files))


if __name__ == "__main__":
    main()
