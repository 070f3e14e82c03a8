#!/usr/bin/env python3
# A kinematic model of a quick hand: a stroke is a chain of rapid movements between aimed-at
# points, each with a bell-shaped (log-normal) speed profile, each starting before the last one
# has ended. The overlap is what cuts and rounds corners in a fast stroke and leaves them sharp in
# a slow one; noise in the aimed-at points, the timing and the hand's posture (size, aspect,
# slant, turn) makes every stroke its own. Used by make_templates.py (noise-free renders, the
# shipped set) and synth_strokes.py (noisy strokes, for measuring).
import math
import random

SQRT2 = math.sqrt(2.0)

# Timing of a drawing speed: `overlap` is when the next movement starts, as a share of the
# present one's own duration (1 = after it, 0.4 = well before it ends); `sigma` is the log-normal
# shape (larger: a longer, slower tail); `duration` of one movement in ms.
SPEEDS = {
    "slow": dict(overlap=0.98, sigma=0.22, duration=420.0),
    "medium": dict(overlap=0.975, sigma=0.26, duration=300.0),
    "fast": dict(overlap=0.8, sigma=0.30, duration=220.0),
}


def lognormal_cdf(t, t0, mu, sigma):
    if t <= t0:
        return 0.0
    return 0.5 * (1.0 + math.erf((math.log(t - t0) - mu) / (sigma * SQRT2)))


def render(targets, overlap, sigma, duration, rng=None, timing_noise=0.0, rate_ms=7.0):
    """Points (x, y, t ms) of the movements from targets[0] through each later one.

    Each movement's duration is `duration` scaled by the square root of its length against the mean
    (longer reaches take longer, not proportionally longer); its onset follows the previous onset by
    `overlap` of the previous duration. Sampled every `rate_ms` (jittered with the rng, as input
    events are)."""
    lengths = [math.hypot(b[0] - a[0], b[1] - a[1]) for a, b in zip(targets, targets[1:])]
    mean = sum(lengths) / len(lengths) if lengths else 1.0
    comps, onset = [], 0.0
    for (a, b), length in zip(zip(targets, targets[1:]), lengths):
        d = duration * math.sqrt(max(length, 1e-6) / max(mean, 1e-6))
        if rng is not None and timing_noise:
            d *= math.exp(rng.gauss(0.0, timing_noise))
        s = sigma
        # A log-normal's mode sits at exp(mu - sigma^2); its bulk spans about exp(mu +- 2 sigma):
        # choose mu so that span is the movement's duration.
        mu = math.log(d / (math.exp(2 * s) - math.exp(-2 * s)))
        t0 = onset - math.exp(mu - 2 * s)  # the movement is under way at `onset`
        comps.append((b[0] - a[0], b[1] - a[1], t0, mu, s, d))
        ov = overlap
        if rng is not None and timing_noise:
            ov *= math.exp(rng.gauss(0.0, timing_noise))
        onset += d * ov
    end = max(t0 + math.exp(mu + 2.5 * s) for (_, _, t0, mu, s, _) in comps)
    start = min(c[2] for c in comps)
    out, t = [], max(0.0, start)
    x0, y0 = targets[0]
    while True:
        x, y = x0, y0
        for dx, dy, t0, mu, s, _ in comps:
            f = lognormal_cdf(t, t0, mu, s)
            x += dx * f
            y += dy * f
        out.append((x, y, t))
        if t >= end:
            break
        t += rate_ms * (rng.uniform(0.5, 1.5) if rng is not None else 1.0)
    return out


# Aimed-at points of each shape in a unit box (y up), from its usual start, in its usual direction.
def _ring_targets(ring, start, clockwise, gap):
    # The corners from `start` in the drawing direction, back to the first, stopping `gap` short of it.
    if not clockwise:
        ring = [ring[0]] + ring[1:][::-1]
    ring = ring[start:] + ring[:start]
    a, b = ring[0], ring[1]
    end = (a[0] + (b[0] - a[0]) * gap, a[1] + (b[1] - a[1]) * gap)
    return ring + [end]


def square_targets(start=0, clockwise=True, gap=0.0):
    return _ring_targets([(0, 1), (1, 1), (1, 0), (0, 0)], start, clockwise, gap)


def triangle_targets(start=0, clockwise=True, gap=0.0):
    return _ring_targets([(0.5, 1), (1, 0), (0, 0)], start, clockwise, gap)


def circle_targets(start_deg=90, clockwise=False, sweep=1.0, per_turn=8):
    # A round is aimed at as a ring of points; the overlapping movements smooth it out. The points
    # lie a little outside the circle, since overlapping movements cut inside their targets.
    sign = -1 if clockwise else 1
    n = max(3, round(per_turn * sweep))
    r = 0.5 / math.cos(math.pi / per_turn)
    return [(0.5 + r * math.cos(math.radians(start_deg) + sign * 2 * math.pi * sweep * i / n),
             0.5 + r * math.sin(math.radians(start_deg) + sign * 2 * math.pi * sweep * i / n)) for i in range(n + 1)]


def z_targets(reverse=False):
    pts = [(0, 1), (1, 1), (0, 0), (1, 0)]
    return pts[::-1] if reverse else pts


def spiral_targets(turns=2.0, start_deg=0, clockwise=False, inward=False, per_turn=8):
    sign = -1 if clockwise else 1
    n = max(4, round(per_turn * turns))
    pts = []
    for i in range(n + 1):
        theta = 2 * math.pi * turns * i / n
        r = 0.5 * i / n / math.cos(math.pi / per_turn)
        a = math.radians(start_deg) + sign * theta
        pts.append((0.5 + r * math.cos(a), 0.5 + r * math.sin(a)))
    return pts[::-1] if inward else pts


def place(targets, width, height):
    return [(x * width, y * height) for x, y in targets]


def posture(points, rng, slant=0.0, turn=0.0):
    # Shear by `slant` (x moves with y) then turn by `turn` radians about the box centre.
    xs, ys = [p[0] for p in points], [p[1] for p in points]
    cx, cy = (min(xs) + max(xs)) / 2, (min(ys) + max(ys)) / 2
    c, s = math.cos(turn), math.sin(turn)
    out = []
    for p in points:
        x, y = p[0] - cx, p[1] - cy
        x += slant * y
        out.append((cx + c * x - s * y, cy + s * x + c * y) + tuple(p[2:]))
    return out


def jitter(targets, amount, rng):
    return [(x + rng.gauss(0, amount), y + rng.gauss(0, amount)) for x, y in targets]


def resample_by_distance(points, step):
    # A point every `step` along the path (x, y only): how the dot trail spaces a stroke.
    out = [tuple(points[0][:2])]
    acc = 0.0
    for p, q in zip(points, points[1:]):
        ax, ay = p[0], p[1]
        bx, by = q[0], q[1]
        d = math.hypot(bx - ax, by - ay)
        while d > 0 and acc + d >= step:
            t = (step - acc) / d
            ax, ay = ax + (bx - ax) * t, ay + (by - ay) * t
            out.append((ax, ay))
            d -= step - acc
            acc = 0.0
        acc += d
    return out


def new_rng(seed):
    return random.Random(seed)
