#!/usr/bin/env python3
# Writes hand-like strokes from the kinematic model (stroke_model.py) in the recorded strokes'
# format: one stroke of raw pen events per file, desktop tablet pixels, y growing downwards,
# 100-250 px across, times in ms. Each stroke has its own size, aspect, slant, turn, aim noise,
# timing noise, drawing speed, start and direction, and closed shapes stop short or overshoot.
#
#   python3 tools/synth_strokes.py OUT_DIR [--shapes z,spiral] [--count 30] [--seed 7]
#
# writes OUT_DIR/<speed>/<shape>NN.xml. Replay them as the recorded ones:
#   sigilcast --classify --flip-y --scale 3 OUT_DIR/*/*.xml
# The seed decides everything: the same files every run. Seeds used to make the shipped set are
# never used to measure it.
import argparse
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import stroke_model as m  # noqa: E402

# How a writer's hand varies. Calibrated (with the speeds of stroke_model.SPEEDS) so that its
# squares, circles and triangles score against the shipped set as the recorded human ones do:
# see docs/gestures.md for the grid and the figures.
HAND = dict(aim=0.03, timing=0.18, slant=0.07, turn=0.04, aspect=0.18, gap=0.12)


def targets_for(shape, rng, hand):
    if shape == "rectangle":
        aspect = math.exp(rng.gauss(0.15, hand["aspect"]))
        return m.square_targets(rng.choice([0, 0, 0, 3]), rng.random() < 0.7, rng.uniform(-hand["gap"], hand["gap"]) + 0.05), aspect
    if shape == "triangle":
        aspect = math.exp(rng.gauss(0.1, hand["aspect"]))
        return m.triangle_targets(rng.choice([0, 0, 0, 2]), rng.random() < 0.5, rng.uniform(-hand["gap"], hand["gap"]) + 0.05), aspect
    if shape == "circle":
        aspect = math.exp(rng.gauss(0.0, hand["aspect"]))
        return m.circle_targets(rng.choice([90, 90, 60, 120, 0, 180]), rng.random() < 0.4,
                                1.0 + rng.uniform(-hand["gap"], hand["gap"]) * 0.5), aspect
    if shape == "z":
        aspect = math.exp(rng.gauss(0.0, hand["aspect"] * 1.5))
        return m.z_targets(rng.random() < 0.15), aspect
    if shape == "spiral":
        aspect = math.exp(rng.gauss(0.0, hand["aspect"]))
        return m.spiral_targets(rng.uniform(1.75, 3.0), rng.uniform(0, 360), rng.random() < 0.5,
                                rng.random() < 0.35), aspect
    raise ValueError(shape)


def stroke(shape, speed, rng, hand=HAND):
    targets, aspect = targets_for(shape, rng, hand)
    size = rng.uniform(100, 250)
    w, h = (size, size / aspect) if aspect >= 1 else (size * aspect, size)
    placed = m.jitter(m.place(targets, w, h), hand["aim"] * size, rng)
    timing = dict(m.SPEEDS[speed])
    # Rounds are aimed at eight points a turn: each of those reaches is a short, quick one.
    short = 0.45 if shape in ("circle", "spiral") else 1.0
    timing["duration"] *= short * math.exp(rng.gauss(0, 0.2))
    pts = m.render(placed, rng=rng, timing_noise=hand["timing"], **timing)
    return m.posture(pts, rng, rng.gauss(0, hand["slant"]), rng.gauss(0, hand["turn"]))


def thin(points, step=4.0):
    # A tablet sends an event when the pen has moved, not on a clock: keep points `step` px apart.
    out = [points[0]]
    for p in points[1:-1]:
        if math.hypot(p[0] - out[-1][0], p[1] - out[-1][1]) >= step:
            out.append(p)
    return out + [points[-1]]


def write(path, name, speed, points):
    # y down, as the tablet recorded it; integer pixels as its events are.
    points = thin(points)
    lines = ['<?xml version="1.0" encoding="utf-8" standalone="yes"?>',
             f'<Gesture Name="{name}" Speed="{speed}" NumPts="{len(points)}">']
    lines += [f'  <Point X="{round(x)}" Y="{round(-y)}" T="{round(t)}" />' for x, y, t in points]
    lines.append("</Gesture>")
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("out")
    ap.add_argument("--shapes", default="z,spiral")
    ap.add_argument("--count", type=int, default=30, help="strokes per shape and speed")
    ap.add_argument("--seed", type=int, default=7)
    args = ap.parse_args()
    rng = m.new_rng(args.seed)
    for speed in m.SPEEDS:
        folder = os.path.join(args.out, speed)
        os.makedirs(folder, exist_ok=True)
        for shape in args.shapes.split(","):
            for i in range(args.count):
                write(os.path.join(folder, f"{shape}{i + 1:02d}.xml"), f"{shape}{i + 1:02d}", speed,
                      stroke(shape, speed, rng))


if __name__ == "__main__":
    main()
