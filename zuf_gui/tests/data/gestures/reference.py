#!/usr/bin/python3
"""Independent model of the stroke recogniser: the angle map, the sampling
of a stroke into direction codes and the template cost table, with the
recogniser's own double-precision constants. It makes seeded random strokes
and writes one line per stroke:

    x0,y0 x1,y1 ... ; code code ... ; match

(the first point starts the stroke; an empty match is written as "-").

Usage: reference.py <seed> <strokes> <template name>=<codes> ...
Templates given are registered after the eight built-in ones.
"""

import math
import random
import sys

SECTOR = 0.78539816339745
FULL = 6.2831853071796
STEP = 0.062831853071796
NO_MATCH = 100000


def angle_map():
    half = SECTOR * 0.5
    out = []
    c = -half
    while c <= FULL - half:
        out.append(math.floor((half + c) / SECTOR))
        c += STEP
    return out


MAP = angle_map()


def code_of(dx, dy):
    a = math.atan2(dy, dx) + SECTOR * 0.5
    if a < 0:
        a += FULL
    return MAP[int(math.floor(a / FULL * 100))]


def difference(a, b):
    d = abs(a - b)
    return d if d < 5 else 8 - d


def cost(template, stroke):
    n, m = len(template), len(stroke)
    if n and template[0] == -1:
        return 0 if m == 0 else NO_MATCH
    table = [[NO_MATCH] * (m + 1) for _ in range(n + 1)]
    table[0][0] = 0
    for i in range(1, n + 1):
        for j in range(1, m):
            table[i][j] = difference(template[i - 1], stroke[j - 1]) + min(
                table[i - 1][j], table[i][j - 1], table[i - 1][j - 1])
    return table[n][m - 1] if m >= 1 else table[n][0]


def match(templates, stroke):
    best, best_cost = None, 0
    for name, codes in templates:
        c = cost(codes, stroke)
        if c <= 20 and (best is None or c < best_cost):
            best, best_cost = name, c
    return best or ""


def codes_of(points):
    last = points[0]
    out = []
    for p in points[1:]:
        dx, dy = p[0] - last[0], p[1] - last[1]
        if dx * dx + dy * dy <= 64:
            continue
        out.append(code_of(dx, dy))
        last = p
    return out


def main():
    seed, count = int(sys.argv[1]), int(sys.argv[2])
    templates = [(n, [c]) for c, n in enumerate(["R", "RD", "D", "DL", "L", "LU", "U", "UR"])]
    for arg in sys.argv[3:]:
        name, codes = arg.split("=", 1)
        templates.append((name, [ord(ch) - ord("0") for ch in codes]))
    rng = random.Random(seed)
    for _ in range(count):
        x, y = rng.randint(100, 900), rng.randint(100, 700)
        points = [(x, y)]
        # Mostly one direction with a little wobble, sometimes a turn, and
        # steps both below and above the 8-pixel threshold.
        heading = rng.uniform(-math.pi, math.pi)
        for _ in range(rng.randint(0, 14)):
            if rng.random() < 0.15:
                heading += rng.choice([-1, 1]) * rng.uniform(0.5, 2.5)
            length = rng.choice([rng.uniform(2, 8), rng.uniform(8, 40)])
            wobble = heading + rng.uniform(-0.3, 0.3)
            x += int(round(length * math.cos(wobble)))
            y += int(round(length * math.sin(wobble)))
            points.append((x, y))
        codes = codes_of(points)
        print(" ".join("%d,%d" % p for p in points), ";", " ".join(str(c) for c in codes), ";",
              match(templates, codes) or "-")


if __name__ == "__main__":
    main()
