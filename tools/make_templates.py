#!/usr/bin/env python3
# Draws the shipped gesture templates from geometry into assets/Resources/Data/Old/ (and their
# y-mirrored copies for the test screen), in the template file format the engine writes.
#
#   python3 tools/make_templates.py [repo root]
#
# Shapes, in draw-area pixels with y up, a point every 10 px as the dot trail has them:
# earth a square, air a circle, fire a triangle with its apex up, water a Z, electric a spiral.
# Players differ in aspect ratio, start point and direction, and a quick hand rounds the
# corners off and stops short of closing the shape; the recogniser only partly forgets all of
# these, so the set spans them. Everything is computed, nothing is random: the same set every run.
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import stroke_model as km  # noqa: E402

SIZE = 300.0  # the longer side, px
STEP = 10.0   # dot spacing, px


def densify(points):
    out = [points[0]]
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        d = math.hypot(x1 - x0, y1 - y0)
        n = max(1, int(d // STEP))
        for i in range(1, n + 1):
            out.append((x0 + (x1 - x0) * i / n, y0 + (y1 - y0) * i / n))
    return out


def box(aspect):  # width, height with the longer side SIZE
    return (SIZE, SIZE / aspect) if aspect >= 1 else (SIZE * aspect, SIZE)


def round_corners(path, rounding, closed):
    # Every corner (the first and last too on a closed ring) is replaced by a quadratic curve
    # that leaves each edge `rounding` of the shorter edge before the corner.
    if rounding <= 0:
        return list(path)
    ring = path[:-1] if closed else path
    n = len(ring)
    out = []
    for i in range(n):
        b = ring[i]
        if not closed and i in (0, n - 1):
            out.append(b)
            continue
        a, c = ring[i - 1], ring[(i + 1) % n]
        la, lc = math.hypot(a[0] - b[0], a[1] - b[1]), math.hypot(c[0] - b[0], c[1] - b[1])
        r = rounding * min(la, lc)
        p = (b[0] + (a[0] - b[0]) * r / la, b[1] + (a[1] - b[1]) * r / la)
        q = (b[0] + (c[0] - b[0]) * r / lc, b[1] + (c[1] - b[1]) * r / lc)
        out += [((1 - t) ** 2 * p[0] + 2 * t * (1 - t) * b[0] + t * t * q[0],
                 (1 - t) ** 2 * p[1] + 2 * t * (1 - t) * b[1] + t * t * q[1]) for t in (k / 8 for k in range(9))]
    if closed:
        out.append(out[0])
    return out


def trim(path, head, tail):
    # Drops `head` px of path from the start and `tail` px from the end: a stroke that begins
    # past the corner, or stops short of where it began.
    def cut(pts, length):
        while length > 0 and len(pts) > 1:
            (x0, y0), (x1, y1) = pts[0], pts[1]
            d = math.hypot(x1 - x0, y1 - y0)
            if d > length:
                pts = [(x0 + (x1 - x0) * length / d, y0 + (y1 - y0) * length / d)] + pts[1:]
                break
            pts, length = pts[1:], length - d
        return pts
    return cut(cut(path, head)[::-1], tail)[::-1]


def closed_shape(ring, start, clockwise, rounding=0.0, gap=0.0):
    # `ring` clockwise from the first corner; the stroke starts at corner `start`, goes round and
    # ends `gap` of the first edge short of its start.
    if not clockwise:
        ring = [ring[0]] + ring[1:][::-1]
    ring = ring[start:] + ring[:start]
    path = round_corners(ring + [ring[0]], rounding, True)
    (x0, y0), (x1, y1) = ring[0], ring[1]
    return densify(trim(densify(path), 0, gap * math.hypot(x1 - x0, y1 - y0)))


def square(aspect, start, clockwise, rounding=0.0, gap=0.0):
    w, h = box(aspect)
    return closed_shape([(0, h), (w, h), (w, 0), (0, 0)], start, clockwise, rounding, gap)


def triangle(aspect, start, clockwise, rounding=0.0, gap=0.0):
    w, h = box(aspect)
    return closed_shape([(w / 2, h), (w, 0), (0, 0)], start, clockwise, rounding, gap)


def circle(aspect, startDeg, clockwise, gap=0.0):
    # `gap` is the share of the round left undrawn at the end.
    w, h = box(aspect)
    sweep = 2 * math.pi * (1 - gap)
    n = int(math.pi * (w + h) / 2 * (1 - gap) / STEP)
    sign = -1 if clockwise else 1
    a0 = math.radians(startDeg)
    return [(w / 2 * math.cos(a0 + sign * sweep * i / n), h / 2 * math.sin(a0 + sign * sweep * i / n))
            for i in range(n + 1)]


def zed(aspect, reverse, rounding=0.0):
    w, h = box(aspect)
    path = round_corners([(0, h), (w, h), (0, 0), (w, 0)], rounding, False)
    return densify(path[::-1] if reverse else path)


def spiral(turns, startDeg, clockwise, inward, aspect=1.0):
    # Archimedean, from the centre out, SIZE across at the end.
    sign = -1 if clockwise else 1
    total = turns * 2 * math.pi
    a = SIZE / 2 / total
    pts, theta = [], 0.0
    while theta <= total:
        r = a * theta
        angle = math.radians(startDeg) + sign * theta
        pts.append((r * math.cos(angle) * min(aspect, 1), r * math.sin(angle) / max(aspect, 1)))
        theta += STEP / max(r, STEP)  # about STEP px between points
    return pts[::-1] if inward else pts


def kinematic(targets, aspect, speed):
    # The model hand's stroke through `targets` (unit box) at `speed`, noise-free, a dot every STEP.
    w, h = box(aspect)
    return km.resample_by_distance(km.render(km.place(targets, w, h), **km.SPEEDS[speed]), STEP)


# What a set is made of: for each element, the drawing speeds of the model hand whose strokes are
# added beside the geometric templates. The shipped set is SHIPPED; leave_one_writer_out.py tries
# the others, choosing in each fold on the writers other than the one it scores.
GEOMETRIC = {"earth": (), "fire": (), "air": (), "water": (), "electiric": (), "stray": False, "wide_fire": ()}


def variant(**changes):
    config = dict(GEOMETRIC)
    config.update(changes)
    return config


# Chosen in every fold of leave_one_writer_out.py (see docs/gestures.md).
SHIPPED = variant(stray=True, wide_fire=(1.8,))
CANDIDATES = {
    "geometric": GEOMETRIC,
    "stray": variant(stray=True),
    "fast-earth-fire": variant(earth=("fast",), fire=("fast",)),
    "fast-earth-fire+stray": variant(earth=("fast",), fire=("fast",), stray=True),
    "medium-earth-fire+stray": variant(earth=("medium",), fire=("medium",), stray=True),
    "fast-all+stray": variant(earth=("fast",), fire=("fast",), water=("fast",), stray=True),
    "wide-fire+stray": variant(stray=True, wide_fire=(1.8,)),
    "wider-fire+stray": variant(stray=True, wide_fire=(1.8, 2.2)),
    "slow-earth-fire+stray": variant(earth=("slow",), fire=("slow",), stray=True),
}


def arc(cx, cy, rx, ry, fromDeg, toDeg):
    n = max(2, int(abs(toDeg - fromDeg) / 8))
    return [(cx + rx * math.cos(math.radians(fromDeg + (toDeg - fromDeg) * i / n)),
             cy + ry * math.sin(math.radians(fromDeg + (toDeg - fromDeg) * i / n))) for i in range(n + 1)]


def stray_shapes():
    # Strokes a player makes that are no element: templates named "stray" take them, so the nearest
    # element template no longer has to be far enough from them on its own. Each stays clear of the
    # element it resembles: the question mark's hook is open by a third, the delete mark crosses itself.
    w, h = SIZE * 0.7, SIZE
    # Question mark: a hook over the top and down the right, then the stem straight down.
    for i, (end, stem) in enumerate([(-90, 0.35), (-120, 0.3), (-70, 0.4)]):
        hook = arc(w / 2, h * 0.7, w / 2, h * 0.3, 170, end)
        yield f"stray-question-{i + 1}", densify(hook + [(w / 2, h * 0.7 - h * 0.3 - h * stem)])
    # Delete mark: down the diagonal, back along the bottom, up the other diagonal.
    for i, aspect in enumerate((1.0, 1.4)):
        bw, bh = box(aspect)
        yield f"stray-delete-{i + 1}", densify([(0, bh), (bw, 0), (0, 0), (bw, bh)])
    # Star: five points in one stroke, from the bottom left.
    pts = [(SIZE / 2 * math.cos(math.radians(a)), SIZE / 2 * math.sin(math.radians(a)))
           for a in (234, 90, 306, 162, 18, 234)]
    yield "stray-star-1", densify(pts)


def start_index(corner, clockwise, clockwiseRing):
    # The index of a named corner in the ring as walked in the given direction.
    ring = clockwiseRing if clockwise else [clockwiseRing[0]] + clockwiseRing[1:][::-1]
    return ring.index(corner)


def shapes(config=None):
    config = SHIPPED if config is None else config
    square_ring = ["top left", "top right", "bottom right", "bottom left"]
    triangle_ring = ["apex", "right foot", "left foot"]
    # Earth: slightly rounded corners and a last edge that stops 15% short, as quick hands draw
    # it; wide (people draw a "square" wider than tall) and tall ones, from the top or bottom left.
    earth = [(1, "top left", True), (1, "top left", False), (1.3, "top left", True), (1.3, "bottom left", False),
             (0.77, "top left", False), (0.77, "bottom left", True), (1.7, "top left", False),
             (1.7, "bottom left", True), (2.1, "top left", True), (0.6, "top left", False), (0.6, "top left", True)]
    for i, (aspect, corner, cw) in enumerate(earth):
        yield f"earth-{i + 1}", "earth", square(aspect, start_index(corner, cw, square_ring), cw, 0.12, 0.15)
    for speed in config["earth"]:
        for i, (aspect, corner, cw) in enumerate(earth[:6]):
            yield f"earth-{speed}-{i + 1}", "earth", kinematic(
                km.square_targets(start_index(corner, cw, square_ring), cw), aspect, speed)
    # Air: closed ellipses. An open or overlapping round takes question marks or squares.
    air = [(1, 90, False), (1, 90, True), (1.3, 0, False), (1.3, 180, True), (0.77, 270, False), (0.77, 90, True)]
    for i, (aspect, start, cw) in enumerate(air):
        yield f"air-{i + 1}", "air", circle(aspect, start, cw)
    # Fire: sharp triangles; taller than wide would take delete marks, open ones carets.
    fire = [(1.15, "apex", False), (1.15, "apex", True), (1.15, "left foot", True), (1.5, "apex", False),
            (1.0, "left foot", False), (1.0, "apex", True)]
    for i, (aspect, corner, cw) in enumerate(fire):
        yield f"fire-{i + 1}", "fire", triangle(aspect, start_index(corner, cw, triangle_ring), cw)
    for i, aspect in enumerate(config["wide_fire"]):
        for j, cw in enumerate((False, True)):
            yield f"fire-wide-{2 * i + j + 1}", "fire", triangle(aspect, start_index("apex", cw, triangle_ring), cw)
    for speed in config["fire"]:
        for i, (aspect, corner, cw) in enumerate(fire):
            yield f"fire-{speed}-{i + 1}", "fire", kinematic(
                km.triangle_targets(start_index(corner, cw, triangle_ring), cw), aspect, speed)
    # Water: Zs from tall to wide, corners lightly and strongly rounded, and one drawn backwards.
    water = [(aspect, False, rounding) for aspect in (0.77, 1.3, 1.6) for rounding in (0.1, 0.3)] + [(1, True, 0.1)]
    for i, (aspect, reverse, rounding) in enumerate(water):
        yield f"water-{i + 1}", "water", zed(aspect, reverse, rounding)
    for speed in config["water"]:
        for i, aspect in enumerate((0.77, 1.3)):
            yield f"water-{speed}-{i + 1}", "water", kinematic(km.z_targets(), aspect, speed)
    # Electric: spirals of 1.75 and 2.5 turns, either way round, outwards from the centre or
    # inwards from the rim. Tighter spirals, 3 turns and more, take stars for their ring of points.
    electric = [(turns, cw, inward) for turns in (1.75, 2.5) for cw in (True, False) for inward in (False, True)]
    for i, (turns, cw, inward) in enumerate(electric):
        yield f"electiric-{i + 1}", "electiric", spiral(turns, 0 if inward else 180, cw, inward)
    if config["stray"]:
        for file, points in stray_shapes():
            yield file, "stray", points


def number(v):
    text = "%.7g" % round(v, 2)
    return "0" if text == "-0" else text


def write(path, name, points):
    lines = ['<?xml version="1.0" encoding="utf-8" standalone="yes"?>', f'<Gesture Name = "{name}">', "\t<Stroke>"]
    lines += [f'\t\t<Point X = "{number(x)}" Y = "{number(y)}" T = "0" Pressure = "0" />' for x, y in points]
    lines += ["\t</Stroke>", "</Gesture>"]
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


def write_set(resources, config=None, screen_copy=True):
    # The set into <resources>/Data/Old/ and, mirrored, <resources>/GestureSet/10-stylus-MEDIUM/.
    game = os.path.join(resources, "Data", "Old")
    screen = os.path.join(resources, "GestureSet", "10-stylus-MEDIUM")
    for folder in (game, screen) if screen_copy else (game,):
        os.makedirs(folder, exist_ok=True)
        for old in os.listdir(folder):
            if old.endswith(".xml"):
                os.remove(os.path.join(folder, old))
    for file, name, points in shapes(config):
        write(os.path.join(game, file + ".xml"), name, points)
        # The test screen stores y negated: its templates are the mirror images.
        if screen_copy:
            write(os.path.join(screen, file + ".xml"), name, [(x, -y) for x, y in points])


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
    write_set(os.path.join(root, "assets", "Resources"))


if __name__ == "__main__":
    main()
