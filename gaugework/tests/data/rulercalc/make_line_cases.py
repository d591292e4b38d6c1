#!/usr/bin/python3
"""Case tables for the line calculators and the image data calculation,
worked out here from the formulas themselves with NumPy, independently of
the C++ code:

  line-cases.tsv   one case a row: kind, parameters, expected values
                   single  x1 y1 x2 y2 s -> length, circle area (single
                           precision), vertical M distance
                   pair    two lines and s -> both lengths, the angle
                           between them (law of cosines, to the nearest
                           degree), ratio, stenosis percentage (1e16 where
                           the longer line is shorter than 0.001 pixel)
                   depth_m top, start depth, s, start y, end y -> the
                           depth of the nearer valid end on an M image
                   marker  valid flag, line, s -> depth (-9999 if not valid)
                   pisa    low, high, arrow direction -> aliasing velocity
  image-cases.tsv  a random 64 x 48 matrix of grey codes (two empty
                   fields make it as wide as the cases), then histogram
                   cases: reverse flag, fill-line spans (x0 x1 y), the
                   non-zero bins as bin:count and the rounded mean; the
                   grey table maps code c to 255 - c

  make_line_cases.py --write FOLDER   writes the tables
  make_line_cases.py --check FOLDER   fails when a table differs
"""

import os
import sys

import numpy as np

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import value_table  # noqa: E402

F = np.float32
INVALID = F(1e16)
PI = F(3.1415927)


def g(v):
    return "%.9g" % float(v)


def length(x1, y1, x2, y2):
    dx, dy = F(x2 - x1), F(y2 - y1)
    return F(np.sqrt(dx * dx + dy * dy))


def single(x1, y1, x2, y2, s):
    s = F(s)
    mm = F(length(x1, y1, x2, y2) * s)
    area = F(F(F(mm * mm) * PI) * F(0.25))
    return [mm, area, F(F(abs(y2 - y1)) * s)]


def angle(a, b):
    va = np.array([a[2] - a[0], a[3] - a[1]], dtype=np.float64)
    vb = np.array([b[2] - b[0], b[3] - b[1]], dtype=np.float64)
    la, lb = np.linalg.norm(va), np.linalg.norm(vb)
    if la == 0 or lb == 0:
        return 0.0, 0.0
    # Law of cosines on the triangle the two directions span.
    c = np.linalg.norm(va - vb)
    cos = np.clip((la * la + lb * lb - c * c) / (2 * la * lb), -1.0, 1.0)
    degrees = np.degrees(np.arccos(cos))
    return float(np.trunc(degrees + 0.5)), degrees


def pair(a, b, s):
    s = F(s)
    la, lb = length(*a), length(*b)
    rounded, _ = angle(a, b)
    ratio = INVALID if lb < F(0.001) else F(la / lb)
    longest = max(la, lb)
    stenosis = INVALID if longest < F(0.001) else F(F(abs(F(la - lb)) / longest) * F(100))
    return [F(la * s), F(lb * s), rounded, ratio, stenosis]


def near_half(a, b):
    _, degrees = angle(a, b)
    return abs((degrees % 1.0) - 0.5) < 0.01


def line_table():
    rows = ["# kind\tparameters\texpected"]
    # The cases the calculators are known by.
    hand_single = [(0, 0, 100, 0, 0.2), (10, 10, 13, 20, 0.25), (5, 5, 5, 5, 0.3), (300, 40, 20, 400, 0.07)]
    rng = np.random.RandomState(20261229)
    cases = list(hand_single)
    for s in (0.05, 0.137, 0.5, 1.0, 2.5):
        for _ in range(6):
            x1, y1, x2, y2 = (int(v) for v in rng.randint(-50, 1100, size=4))
            cases.append((x1, y1, x2, y2, s))
    for x1, y1, x2, y2, s in cases:
        rows.append("single\t%d %d %d %d %s\t%s" % (x1, y1, x2, y2, repr(s),
                                                     " ".join(g(v) for v in single(x1, y1, x2, y2, s))))
    hand_pairs = [((0, 0, 40, 0), (0, 10, 50, 10), 0.2), ((0, 0, 0, 0), (3, 3, 3, 3), 0.2),
                  ((10, 10, 60, 10), (10, 10, 10, 80), 0.1), ((0, 0, 30, 40), (0, 0, 0, 0), 1.0),
                  ((100, 100, 200, 100), (100, 100, 0, 101), 0.5)]
    pairs = list(hand_pairs)
    for s in (0.1, 0.33, 1.7):
        made = 0
        while made < 6:
            a = tuple(int(v) for v in rng.randint(0, 800, size=4))
            b = tuple(int(v) for v in rng.randint(0, 800, size=4))
            if near_half(a, b):
                continue
            pairs.append((a, b, s))
            made += 1
    for a, b, s in pairs:
        rows.append("pair\t%s %s %s\t%s" % (" ".join(map(str, a)), " ".join(map(str, b)), repr(s),
                                             " ".join(g(v) for v in pair(a, b, s))))
    # M images: depth = (y - top) x s + start depth; an end above the
    # image is not valid (its depth is not above -1e-6).
    for top, start, s, y1, y2 in ((20, 0.0, 0.1, 10, 370), (20, 0.0, 0.1, 370, 10), (20, 5.0, 0.2, 60, 40),
                                  (50, 0.0, 0.5, 10, 20)):
        depths = [F(F(F(y - top) * F(s)) + F(start)) for y in (y1, y2)]
        valid = [d for d in depths if d > F(-1e-6)]
        expected = g(min(valid)) if valid else "none"
        rows.append("depth_m\t%d %s %s %d %d\t%s" % (top, repr(start), repr(s), y1, y2, expected))
    for valid, line, s in ((1, (0, 0, 30, 40), 0.5), (0, (0, 0, 30, 40), 0.5), (1, (7, 7, 7, 107), 0.25)):
        expected = F(length(*line) * F(s)) if valid else F(-9999)
        rows.append("marker\t%d %s %s\t%s" % (valid, " ".join(map(str, line)), repr(s), g(expected)))
    for low, high, direction in ((-40, 60, 0), (-40, 60, 1), (-40, 60, 2), (-72.5, 30, 7)):
        expected = {0: abs(high), 1: abs(low)}.get(direction, (abs(low) + abs(high)) / 2)
        rows.append("pisa\t%s %s %d\t%s" % (repr(low), repr(high), direction, g(expected)))
    return "\n".join(rows) + "\n"


WIDTH, HEIGHT = 64, 48


def matrix():
    return np.random.RandomState(4877).randint(0, 256, size=(HEIGHT, WIDTH))


SPANS = (
    ("inside", False, [(3, 20, 5), (0, 63, 10), (30, 30, 47)]),
    ("across", False, [(-10, 5, 0), (60, 90, 12), (-5, 70, 30)]),
    ("outside", False, [(0, 20, -1), (0, 20, 48), (70, 90, 3), (-9, -1, 4), (20, 10, 6)]),
    ("mixed_reversed_flag", True, [(10, 40, 20), (-3, 2, 47), (5, 5, 50), (62, 64, 1)]),
)


def histogram(codes, reverse, spans):
    table = 255 - np.arange(256)
    bins = np.zeros(256, dtype=np.int64)
    for x0, x1, y in spans:
        if y < 0 or y >= HEIGHT or x1 < x0:
            continue
        xs = np.arange(max(x0, 0), min(x1, WIDTH - 1) + 1)
        values = table[codes[y, xs]]
        if reverse:
            values = 255 - values
        bins += np.bincount(values, minlength=256)
    total = bins.sum()
    mean = 0 if total == 0 else int(np.trunc((np.arange(256) * bins).sum() / total + 0.5))
    return bins, mean


def image_table():
    codes = matrix()
    rows = ["# matrix\twidth height\tgrey codes row by row\t-\t-",
            "matrix\t%d %d\t%s\t-\t-" % (WIDTH, HEIGHT, " ".join(str(int(c)) for c in codes.flatten())),
            "# hist\tname reverse\tspans x0 x1 y\tbin:count\tmean"]
    for name, reverse, spans in SPANS:
        bins, mean = histogram(codes, reverse, spans)
        sparse = " ".join("%d:%d" % (i, c) for i, c in enumerate(bins) if c) or "-"
        rows.append("hist\t%s %d\t%s\t%s\t%d" % (name, int(reverse),
                                                 " ".join("%d %d %d" % s for s in spans), sparse, mean))
    return "\n".join(rows) + "\n"


TABLES = {"line-cases.tsv": line_table, "image-cases.tsv": image_table}


def main(argv):
    if len(argv) != 3 or argv[1] not in ("--write", "--check"):
        sys.stderr.write(__doc__)
        return 2
    statuses = [value_table.run([argv[0], argv[1], os.path.join(argv[2], name)], make(), __doc__)
                for name, make in TABLES.items()]
    return max(statuses)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
