#!/usr/bin/env python3
# Measures template sets as a new player meets them: each of the five recorded writers is scored
# against a set chosen without them. Every candidate set of make_templates.CANDIDATES is replayed
# once on every stroke through `sigilcast --classify`; in the fold of writer W the candidate is
# picked on the other four writers' strokes only, and W's strokes are scored with it.
#
#   python3 tools/leave_one_writer_out.py [--sigilcast build/release/app/sigilcast]
#       [--scale 3] [--timing] [--only geometric] [--player 0|2|3]
#
# --scale 1.8 is the smaller size (40% under the usual 3); --timing feeds points by their
# recorded times, as a window gets a finger, instead of one point a frame. --player K keeps the
# first K strokes of each element shape of the held-out writer at each speed as their own
# templates (the practice screen's) and scores the writer's remaining strokes.
# Prints, per writer and fold choice: right / wrong / nothing on the element shapes per speed,
# stray casts per shape, then the means over writers.
import argparse
import collections
import concurrent.futures
import glob
import os
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_templates  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
ELEMENT_OF = {"rectangle": "EARTH", "circle": "AIR", "triangle": "FIRE", "z": "WATER", "spiral": "ELECTRIC"}
TEMPLATE_OF = {"rectangle": "earth", "circle": "air", "triangle": "fire", "z": "water", "spiral": "electiric"}
SPEEDS = ("slow", "medium", "fast")


def shape_of(path):
    return re.sub(r"\d+$", "", os.path.splitext(os.path.basename(path))[0])


def parse(path):
    # .../sNN/<speed>/<shape>NN.xml -> writer, speed, shape
    parts = path.replace("\\", "/").split("/")
    return parts[-3], parts[-2], shape_of(path)


def classify(sigilcast, files, scale, timing, resources=None, player_data=None):
    args = [sigilcast, "--classify", "--flip-y", "--scale", str(scale)]
    if timing:
        args.append("--timing")
    if resources:
        args += ["--resources", resources]
    if player_data:
        args += ["--player-data", player_data]
    out = subprocess.run(args + files, check=True, capture_output=True, text=True).stdout
    result = {}
    for line in out.splitlines():
        f = line.split("\t")
        if len(f) == 4:
            result[f[0]] = f[3]
    return result


class Tally:
    def __init__(self):
        self.n = self.right = self.wrong = self.nothing = 0

    def add(self, shape, element):
        self.n += 1
        if element == "NONE":
            self.nothing += 1
        elif ELEMENT_OF.get(shape) == element:
            self.right += 1
        else:
            self.wrong += 1

    def pct(self, k):
        return 100.0 * k / self.n if self.n else 0.0


def tally(results, files):
    # element shapes per speed and all, stray per shape and all
    t = collections.defaultdict(Tally)
    for f in files:
        if f not in results:
            continue
        writer, speed, shape = parse(f)
        if shape in ELEMENT_OF:
            t[("element", speed)].add(shape, results[f])
            t[("element", "all")].add(shape, results[f])
            t[(shape, "all")].add(shape, results[f])
        else:
            t[("stray", shape)].add(shape, results[f])
            t[("stray", "all")].add(shape, results[f])
    return t


def fitness(t):
    # What a fold's choice maximises: right casts, wrong ones weighed five times, stray casts twice.
    e, s = t[("element", "all")], t[("stray", "all")]
    return e.pct(e.right) - 5 * e.pct(e.wrong) - 2 * s.pct(s.wrong)


def keep_player_strokes(files, k, folder):
    # k strokes of each element shape become the writer's own templates, as the practice screen
    # keeps them (at most 3 per element): the first of the medium, then the fast, then the slow ones.
    # Kept as drawn (the recorded points, scaled and flipped to the screen's way up).
    from make_templates import write  # the template file format
    kept = set()
    os.makedirs(os.path.join(folder, "strokes"), exist_ok=True)
    number = 1
    for shape in ("rectangle", "circle", "triangle"):
        for i in range(k):
            speed = ("medium", "fast", "slow")[i % 3]
            mine = sorted(f for f in files if parse(f)[1] == speed and parse(f)[2] == shape)
            f = mine[i // 3]
            kept.add(f)
            text = open(f, encoding="utf-8-sig").read()
            pts = [(float(x) * 3, -float(y) * 3) for x, y in re.findall(r'X="([-\d.]+)" Y="([-\d.]+)"', text)]
            write(os.path.join(folder, "strokes", f"{TEMPLATE_OF[shape]}-{number}.xml"), TEMPLATE_OF[shape], pts)
            number += 1
    return kept


def write_folds(folder, choices):
    import shutil
    shipped = [n for n, c in make_templates.CANDIDATES.items() if c == make_templates.SHIPPED]
    if os.path.isdir(folder):
        shutil.rmtree(folder)
    os.makedirs(folder)
    with open(os.path.join(folder, "folds.txt"), "w", encoding="utf-8", newline="\n") as f:
        f.write("# writer, the set chosen on the other writers; \"shipped\" is assets/Resources/Data/Old.\n")
        f.write("# Written by tools/leave_one_writer_out.py --write-folds tests/data/gestures/folds\n")
        for w, name in sorted(choices.items()):
            f.write(f"{w} {'shipped' if name in shipped else name}\n")
    for name in sorted(set(choices.values()) - set(shipped)):
        make_templates.write_set(os.path.join(folder, name), make_templates.CANDIDATES[name], screen_copy=False)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--sigilcast", default=os.path.join(ROOT, "build", "release", "app", "sigilcast"))
    ap.add_argument("--gestures", default=os.path.join(ROOT, "..", "shared", "gestures", "unistroke-dev"))
    ap.add_argument("--scale", type=float, default=3.0)
    ap.add_argument("--timing", action="store_true")
    ap.add_argument("--only", help="one candidate set, no choosing")
    ap.add_argument("--player", type=int, default=0)
    ap.add_argument("--jobs", type=int, default=4)
    ap.add_argument("--write-folds", metavar="DIR",
                    help="write each writer's chosen set to DIR (folds.txt, and the sets other than the shipped "
                         "one under DIR/<set>/Data/Old/), for TemplateSetTest")
    args = ap.parse_args()

    files = sorted(glob.glob(os.path.join(args.gestures, "s*", "*", "*.xml")))
    writers = sorted({parse(f)[0] for f in files})
    names = [args.only] if args.only else list(make_templates.CANDIDATES)
    work = tempfile.mkdtemp(prefix="lowo-")
    for name in names:
        make_templates.write_set(os.path.join(work, name), make_templates.CANDIDATES[name], screen_copy=False)

    # A set is chosen for both sizes a player draws at; the figures are those of --scale.
    scales = sorted({args.scale, 3.0, 1.8})
    results = {}
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        jobs = {}
        # The choice is made without anybody's own strokes; with --player the figures are taken
        # with them too.
        for name, w, scale, own in ((n, w, sc, o) for n in names for w in writers for sc in scales
                                    for o in sorted({0, args.player})):
            wf = [f for f in files if parse(f)[0] == w]
            player = None
            if own:
                player = os.path.join(work, f"player-{name}-{w}")
                kept = keep_player_strokes(wf, own, player)
                wf = [f for f in wf if f not in kept]
            jobs[(name, w, scale, own)] = (pool.submit(classify, args.sigilcast, wf, scale, args.timing,
                                                       os.path.join(work, name), player), wf)
        for key, (job, wf) in jobs.items():
            results[key] = (job.result(), wf)

    print(f"scale {args.scale}, {'recorded timing' if args.timing else 'one point a frame'}"
          + (f", {args.player} of each writer's strokes per shape kept as their own" if args.player else ""))
    print("writer\tchosen set\t" + "\t".join(f"{s} R/W/N %" for s in SPEEDS + ("all",)) + "\tstray cast %\tworst stray")
    means = collections.defaultdict(list)
    stray = collections.defaultdict(list)
    choices = {}
    for w in writers:
        # The fold: the candidate best on everybody else.
        def others(name):
            total = 0.0
            for scale in (3.0, 1.8):
                merged = {}
                allf = []
                for o in writers:
                    if o != w:
                        merged.update(results[(name, o, scale, 0)][0])
                        allf += results[(name, o, scale, 0)][1]
                total += fitness(tally(merged, allf))
            return total
        chosen = max(names, key=others)
        choices[w] = chosen
        res, wf = results[(chosen, w, args.scale, args.player)]
        t = tally(res, wf)
        cells = []
        for s in SPEEDS + ("all",):
            e = t[("element", s)]
            cells.append(f"{e.pct(e.right):.1f}/{e.pct(e.wrong):.1f}/{e.pct(e.nothing):.1f}")
            means[s].append((e.pct(e.right), e.pct(e.wrong), e.pct(e.nothing)))
        st = t[("stray", "all")]
        worst = max((k for k in t if k[0] == "stray" and k[1] != "all"), key=lambda k: t[k].wrong)
        means["stray"].append(st.pct(st.wrong))
        means["worst"].append(t[worst].pct(t[worst].wrong))
        for k in t:
            if k[0] == "stray" and k[1] != "all":
                stray[k[1]].append(t[k].pct(t[k].wrong))
        for shape in ("rectangle", "circle", "triangle"):
            x = t[(shape, "all")]
            means[shape].append((x.pct(x.right), x.pct(x.wrong), x.pct(x.nothing)))
        print(f"{w}\t{chosen}\t" + "\t".join(cells) + f"\t{st.pct(st.wrong):.1f}\t{worst[1]} {t[worst].pct(t[worst].wrong):.0f}%")
    def mean3(v):
        return "/".join(f"{sum(x[i] for x in v) / len(v):.1f}" for i in range(3))
    print("mean\t\t" + "\t".join(mean3(means[s]) for s in SPEEDS + ("all",))
          + f"\t{sum(means['stray']) / len(writers):.1f}\tmax {max(means['worst']):.0f}%")
    print("stray shapes cast, all writers: " + ", ".join(
        f"{shape} {sum(stray[shape]) / len(writers):.1f}%" for shape in sorted(stray)))
    if args.write_folds:
        write_folds(args.write_folds, choices)
    print("per shape, mean R/W/N %: " + ", ".join(f"{s} {mean3(means[s])}" for s in ("rectangle", "circle", "triangle")))


if __name__ == "__main__":
    main()
