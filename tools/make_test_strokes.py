#!/usr/bin/env python3
# Writes hand-like Z (water) and spiral (electric) strokes for the template tests, since the recorded
# human strokes have none of either: tests/data/gestures/z/*.xml and tests/data/gestures/spiral/*.xml.
#
#   python3 tools/make_test_strokes.py [repo root]
#
# The files look like the recorded ones: one stroke of raw pen events in desktop tablet pixels, y
# growing downwards, 100-250 px across, a point per event. Replay them as those are replayed:
#
#   sigilcast --classify --flip-y --scale 3 tests/data/gestures/z/*.xml
#
# Each stroke draws its own size, aspect ratio, corner rounding, slant, wobble and speed; Zs are
# mostly drawn from the top left and sometimes backwards, spirals go either way round, inwards or
# outwards, from any angle, with 1.75 to 3.25 turns. A fixed seed makes the same files every time.
import math
import os
import random
import sys

COUNT = 36  # strokes per shape
SEED = 20240611


def polyline_length(pts):
    return sum(math.hypot(x1 - x0, y1 - y0) for (x0, y0), (x1, y1) in zip(pts, pts[1:]))


def rounded(corners, radius, rng):
    # Each inner corner becomes a quadratic curve that leaves the edges `radius` (a share of the
    # shorter edge, jittered per corner) before the corner: the way a quick hand cuts it.
    out = [corners[0]]
    for a, b, c in zip(corners, corners[1:], corners[2:]):
        la = math.hypot(b[0] - a[0], b[1] - a[1])
        lc = math.hypot(c[0] - b[0], c[1] - b[1])
        r = min(la, lc) * min(0.45, radius * rng.uniform(0.6, 1.4))
        p = (b[0] + (a[0] - b[0]) * r / la, b[1] + (a[1] - b[1]) * r / la)
        q = (b[0] + (c[0] - b[0]) * r / lc, b[1] + (c[1] - b[1]) * r / lc)
        out.append(p)
        for i in range(1, 8):
            t = i / 8
            out.append(((1 - t) ** 2 * p[0] + 2 * t * (1 - t) * b[0] + t * t * q[0],
                        (1 - t) ** 2 * p[1] + 2 * t * (1 - t) * b[1] + t * t * q[1]))
        out.append(q)
    out.append(corners[-1])
    return out


def dense(pts, step=0.5):
    out = [pts[0]]
    for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
        n = max(1, int(math.hypot(x1 - x0, y1 - y0) / step))
        out += [(x0 + (x1 - x0) * i / n, y0 + (y1 - y0) * i / n) for i in range(1, n + 1)]
    return out


def wobble(pts, amount, rng):
    # Slow sideways drift, a few sine waves along the path, `amount` px at most.
    waves = [(rng.uniform(1.5, 5), rng.uniform(0, 2 * math.pi), rng.uniform(0.3, 1)) for _ in range(3)]
    total = polyline_length(pts) or 1
    out, walked = [], 0.0
    for i, (x, y) in enumerate(pts):
        if i:
            walked += math.hypot(x - pts[i - 1][0], y - pts[i - 1][1])
        j0, j1 = max(0, i - 1), min(len(pts) - 1, i + 1)
        dx, dy = pts[j1][0] - pts[j0][0], pts[j1][1] - pts[j0][1]
        d = math.hypot(dx, dy) or 1
        s = walked / total
        off = amount * sum(w * math.sin(2 * math.pi * f * s + ph) for f, ph, w in waves) / 1.5
        out.append((x - dy / d * off, y + dx / d * off))
    return out


def pen_events(pts, speed, rng):
    # One event per tablet report: the pen slows where the path bends (tighter turn, slower pen)
    # and the event spacing follows its speed, `speed` px per event on the straights.
    path = dense(pts)
    events, carry = [path[0]], 0.0
    for i in range(1, len(path)):
        a, b = path[i - 1], path[i]
        c = path[min(i + 1, len(path) - 1)]
        h1 = math.atan2(b[1] - a[1], b[0] - a[0])
        h2 = math.atan2(c[1] - b[1], c[0] - b[0])
        turn = abs((h2 - h1 + math.pi) % (2 * math.pi) - math.pi) / 0.5  # radians per px, roughly
        v = speed / (1 + 12 * turn) * rng.uniform(0.85, 1.15)
        carry += math.hypot(b[0] - a[0], b[1] - a[1])
        if carry >= max(v, 0.8):
            events.append(b)
            carry = 0.0
    if events[-1] != path[-1]:
        events.append(path[-1])
    return events


def zed(rng):
    w = rng.uniform(90, 220)
    h = w / rng.uniform(0.65, 1.6)
    slant = rng.uniform(-0.15, 0.15) * w  # bars leaning, as hands do
    top_in = rng.uniform(-0.1, 0.1) * w    # where the bars start and stop
    bottom_out = rng.uniform(-0.1, 0.2) * w
    # y grows downwards: the top bar has the small y.
    corners = [(top_in, rng.uniform(-0.06, 0.06) * h), (w, rng.uniform(-0.05, 0.05) * h),
               (slant, h + rng.uniform(-0.05, 0.05) * h), (w + bottom_out, h + rng.uniform(-0.08, 0.08) * h)]
    fast = rng.random() < 0.35
    path = rounded(corners, rng.uniform(0.15, 0.35) if fast else rng.uniform(0.02, 0.15), rng)
    if rng.random() < 0.2:
        path = path[::-1]  # drawn from the bottom right, backwards
    return path, fast, w * 0.03


def spiral(rng):
    turns = rng.uniform(1.75, 3.25)
    size = rng.uniform(100, 230)
    aspect = rng.uniform(0.75, 1.3)
    power = rng.uniform(0.8, 1.3)  # ring spacing widening or narrowing outwards
    start = rng.uniform(0, 2 * math.pi)
    sign = rng.choice((-1, 1))
    total = turns * 2 * math.pi
    pts, theta = [], 0.25
    while theta <= total:
        r = (theta / total) ** power * size / 2
        pts.append((r * math.cos(start + sign * theta) * aspect, r * math.sin(start + sign * theta)))
        theta += 1.0 / max(r, 4.0)
    if rng.random() < 0.5:
        pts = pts[::-1]  # from the rim inwards
    fast = rng.random() < 0.35
    return pts, fast, size * 0.02


def write(path, name, number, speed, events, t0):
    lines = ['<?xml version="1.0" encoding="utf-8" standalone="yes"?>',
             f'<Gesture Name="{name}{number:02d}" Number="{number}" Speed="{speed}" NumPts="{len(events)}">']
    t = t0
    for x, y in events:
        lines.append(f'  <Point X="{round(x)}" Y="{round(y)}" T="{t}" />')
        t += 8
    lines.append("</Gesture>")
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
    rng = random.Random(SEED)
    for name, make in (("z", zed), ("spiral", spiral)):
        folder = os.path.join(root, "tests", "data", "gestures", name)
        os.makedirs(folder, exist_ok=True)
        for old in os.listdir(folder):
            if old.endswith(".xml"):
                os.remove(os.path.join(folder, old))
        for i in range(COUNT):
            path, fast, wob = make(rng)
            speed = "fast" if fast else rng.choice(("medium", "slow"))
            step = {"fast": rng.uniform(4.5, 7), "medium": rng.uniform(3, 4.5), "slow": rng.uniform(2, 3)}[speed]
            path = wobble(dense(path, 1.0), wob * (1.5 if fast else 1), rng)
            # Place it where a tablet stroke would be, whole pixels as the tablet reports them.
            ox, oy = rng.uniform(50, 300), rng.uniform(50, 300)
            xs, ys = [p[0] for p in path], [p[1] for p in path]
            events = [(x - min(xs) + ox, y - min(ys) + oy) for x, y in pen_events(path, step, rng)]
            write(os.path.join(folder, f"{name}{i + 1:02d}.xml"), name, i + 1, speed, events, 1000 * (i + 1))


if __name__ == "__main__":
    main()
