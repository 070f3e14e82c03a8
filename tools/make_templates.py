#!/usr/bin/env python3
# Draws the first shipped gesture templates from geometry into assets/Resources/Data/Old/ (and
# their y-mirrored copies for the test screen), in the template file format the engine writes.
#
#   python3 tools/make_templates.py [repo root]
#
# Shapes, in draw-area pixels with y up, a point every 10 px as the dot trail has them:
# earth a square, air a circle, fire a triangle with its apex up, water a Z, electric a spiral.
# Each comes in a few aspect ratios, start points and both directions, since players differ in
# all three and the recogniser only partly forgets them.
import math
import os
import sys

SIZE = 300.0  # the longer side, px
STEP = 10.0   # dot spacing, px
TURNS = 2.5   # spiral turns, centre to rim


def densify(corners):
    out = [corners[0]]
    for (x0, y0), (x1, y1) in zip(corners, corners[1:]):
        d = math.hypot(x1 - x0, y1 - y0)
        n = max(1, int(d // STEP))
        for i in range(1, n + 1):
            out.append((x0 + (x1 - x0) * i / n, y0 + (y1 - y0) * i / n))
    return out


def box(aspect):  # width, height with the longer side SIZE
    return (SIZE, SIZE / aspect) if aspect >= 1 else (SIZE * aspect, SIZE)


def square(aspect, start, clockwise):
    w, h = box(aspect)
    ring = [(0, h), (w, h), (w, 0), (0, 0)]  # clockwise from the top left
    if not clockwise:
        ring = [ring[0]] + ring[1:][::-1]
    k = ring.index(start(w, h))
    ring = ring[k:] + ring[:k]
    return densify(ring + [ring[0]])


def circle(aspect, startDeg, clockwise):
    w, h = box(aspect)
    n = int(math.pi * (w + h) / 2 / STEP)
    sign = -1 if clockwise else 1
    return [(w / 2 * math.cos(math.radians(startDeg) + sign * 2 * math.pi * i / n),
             h / 2 * math.sin(math.radians(startDeg) + sign * 2 * math.pi * i / n)) for i in range(n + 1)]


def triangle(aspect, startVertex, clockwise):
    w, h = box(aspect)
    ring = [(w / 2, h), (w, 0), (0, 0)]  # clockwise from the apex
    if not clockwise:
        ring = [ring[0]] + ring[1:][::-1]
    k = ring.index(startVertex(w, h))
    ring = ring[k:] + ring[:k]
    return densify(ring + [ring[0]])


def zed(aspect, reverse):
    w, h = box(aspect)
    path = [(0, h), (w, h), (0, 0), (w, 0)]
    return densify(path[::-1] if reverse else path)


def spiral(turns, startDeg, clockwise, inward):
    # Archimedean, from the centre out, SIZE across at the end.
    sign = -1 if clockwise else 1
    total = turns * 2 * math.pi
    a = SIZE / 2 / total
    pts, theta = [], 0.0
    while theta <= total:
        r = a * theta
        pts.append((r * math.cos(math.radians(startDeg) + sign * theta), r * math.sin(math.radians(startDeg) + sign * theta)))
        theta += STEP / max(r, STEP)  # about STEP px between points
    return pts[::-1] if inward else pts


def shapes():
    topLeft = lambda w, h: (0, h)
    bottomLeft = lambda w, h: (0, 0)
    apex = lambda w, h: (w / 2, h)
    leftFoot = lambda w, h: (0, 0)
    for i, (aspect, start, cw) in enumerate([(1, topLeft, True), (1, topLeft, False), (1.3, topLeft, True),
                                             (1.3, bottomLeft, False), (0.77, topLeft, False), (0.77, bottomLeft, True),
                                             (1.7, topLeft, False), (1.7, bottomLeft, True), (2.1, topLeft, True)]):
        yield f"earth-{i + 1}", "earth", square(aspect, start, cw)
    for i, (aspect, start, cw) in enumerate([(1, 90, False), (1, 90, True), (1.3, 0, False),
                                             (1.3, 180, True), (0.77, 270, False), (0.77, 90, True)]):
        yield f"air-{i + 1}", "air", circle(aspect, start, cw)
    for i, (aspect, start, cw) in enumerate([(1.15, apex, False), (1.15, apex, True), (1.15, leftFoot, True),
                                             (1.5, apex, False), (1.0, leftFoot, False), (1.0, apex, True)]):
        yield f"fire-{i + 1}", "fire", triangle(aspect, start, cw)
    for i, (aspect, reverse) in enumerate([(1, False), (1.3, False), (0.77, False), (1, True)]):
        yield f"water-{i + 1}", "water", zed(aspect, reverse)
    for i, (start, cw, inward) in enumerate([(0, False, False), (0, True, False), (180, False, True), (180, True, True)]):
        yield f"electiric-{i + 1}", "electiric", spiral(TURNS, start, cw, inward)


def number(v):
    text = "%.7g" % round(v, 2)
    return "0" if text == "-0" else text


def write(path, name, points):
    lines = ['<?xml version="1.0" encoding="utf-8" standalone="yes"?>', f'<Gesture Name = "{name}">', "\t<Stroke>"]
    lines += [f'\t\t<Point X = "{number(x)}" Y = "{number(y)}" T = "0" Pressure = "0" />' for x, y in points]
    lines += ["\t</Stroke>", "</Gesture>"]
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
    game = os.path.join(root, "assets", "Resources", "Data", "Old")
    screen = os.path.join(root, "assets", "Resources", "GestureSet", "10-stylus-MEDIUM")
    for folder in (game, screen):
        os.makedirs(folder, exist_ok=True)
        for old in os.listdir(folder):
            if old.endswith(".xml"):
                os.remove(os.path.join(folder, old))
    for file, name, points in shapes():
        write(os.path.join(game, file + ".xml"), name, points)
        # The test screen stores y negated: its templates are the mirror images.
        write(os.path.join(screen, file + ".xml"), name, [(x, -y) for x, y in points])


if __name__ == "__main__":
    main()
