#!/usr/bin/python3
"""Case table for the area calculators, worked out here from the geometry
itself with NumPy, SciPy and Shapely, independently of the C++ code:

  area-cases.tsv   one case a row: kind, parameters, expected values
                   trace    s, then the vertices x y ... of a closed
                            polygon -> pixels of the even-odd scan fill
                            below, the trace's area in pixels (the fill
                            plus the flat steps' length), Shapely's area,
                            the perimeter in pixels (Shapely length,
                            truncated), area mm2 (Shapely's area: the
                            outline's, not the fill's), perimeter mm
                   ellipse  two-axis flag, s, axis A x1 y1 x2 y2, axis B
                            x1 y1 x2 y2 -> d, e, area mm2, volume cm3, the
                            exact circumference in mm (SciPy ellipe)
                   rect     s, corners x1 y1 x2 y2 -> width, height, area
                            (mm), centre x, centre y (pixels)

The scan fill covers, for each row y from the top vertex down to one above
the bottom vertex, the spans between the sorted crossings of the edges
that run through the row (upper end included, lower end excluded), each
crossing rounded up to a whole column, each span counted right - left + 1.
The trace's area adds the length of its flat steps to the fill: the scan
leaves out the bottom row of each edge, and on a flat step of a hand-drawn
outline that row is the step itself.

  make_area_cases.py --write FOLDER   writes the table
  make_area_cases.py --check FOLDER   fails when the table differs
"""

import math
import os
import sys

import numpy as np
from scipy.special import ellipe
from shapely.geometry import Polygon

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import value_table  # noqa: E402

F = np.float32


def g(v):
    return "%.9g" % float(v)


def ceil_div(n, d):
    return -((-n) // d)


def scan_fill(vertices):
    """Pixels of the even-odd fill of the closed polygon, by rows, and the
    length of its flat steps."""
    n = len(vertices)
    edges = []
    for i in range(n):
        a, b = vertices[i - 1], vertices[i]
        if a[1] == b[1]:
            continue
        top, bottom = (a, b) if a[1] < b[1] else (b, a)
        edges.append((top, bottom))
    if not edges:
        return 0, 0
    total = 0
    y0 = min(t[1] for t, _ in edges)
    y1 = max(b[1] for _, b in edges)
    for y in range(y0, y1):
        xs = []
        for top, bottom in edges:
            if top[1] <= y < bottom[1]:
                dy = bottom[1] - top[1]
                dx = bottom[0] - top[0]
                xs.append(ceil_div(top[0] * dy + (y - top[1]) * dx, dy))
        xs.sort()
        for i in range(0, len(xs) - 1, 2):
            total += abs(xs[i + 1] - xs[i]) + 1
    flat = sum(abs(vertices[i][0] - vertices[i - 1][0]) for i in range(n) if vertices[i][1] == vertices[i - 1][1])
    return total, flat


def trace_row(s, vertices):
    poly = Polygon(vertices)
    pixels, flat = scan_fill(vertices)
    length = poly.length
    # The C++ side sums in single precision: keep clear of whole numbers
    # unless every side is whole.
    off = abs(length - round(length))
    assert off > 1e-3 or off < 1e-9, vertices
    perimeter = int(math.floor(length))
    # The fill counts whole pixels, the polygon area is continuous: they
    # differ by about half the outline.
    assert abs(pixels - poly.area) <= length / 2, (vertices, pixels, poly.area)
    area_mm2 = F(F(F(poly.area) * F(s)) * F(s))
    perimeter_mm = F(F(perimeter) * F(s))
    return "trace\t%s %s\t%d %d %s %d %s %s" % (repr(s), " ".join("%d %d" % v for v in vertices), pixels,
                                                pixels + flat, g(poly.area), perimeter, g(area_mm2), g(perimeter_mm))


def ellipse_row(two_axis, s, a, b):
    la = math.hypot(a[2] - a[0], a[3] - a[1])
    lb = math.hypot(b[2] - b[0], b[3] - b[1])
    d = la * s
    e = (lb if two_axis else la) * s
    area = math.pi * d * e / 4
    volume = max(d, e) * math.pi * min(d, e) ** 2 / 6000
    # The drawn outline always has both axes.
    big, small = max(la, lb) / 2, min(la, lb) / 2
    circumference = 4 * big * ellipe(1 - (small / big) ** 2) * s
    return "ellipse\t%d %s %s %s\t%s" % (two_axis, repr(s), " ".join(map(str, a)), " ".join(map(str, b)),
                                          " ".join(g(v) for v in (d, e, area, volume, circumference)))


def rect_row(s, x1, y1, x2, y2):
    w = abs(x2 - x1) * s
    h = abs(y2 - y1) * s
    return "rect\t%s %d %d %d %d\t%s %d %d" % (repr(s), x1, y1, x2, y2, " ".join(g(v) for v in (w, h, w * h)),
                                              (min(x1, x2) + max(x1, x2)) // 2, (min(y1, y2) + max(y1, y2)) // 2)


def star(cx, cy, outer, inner, points, turn):
    out = []
    for i in range(2 * points):
        r = outer if i % 2 == 0 else inner
        t = turn + math.pi * i / points
        out.append((int(round(cx + r * math.cos(t))), int(round(cy + r * math.sin(t)))))
    return out


def make():
    rows = ["# kind\tparameters\texpected"]
    polygons = [
        (1.0, [(10, 10), (60, 10), (60, 40), (10, 40)]),                 # axis-aligned box
        (0.2, [(100, 50), (180, 90), (140, 170), (60, 130)]),            # turned square
        (0.35, [(20, 20), (90, 25), (95, 80), (55, 50), (15, 85)]),      # concave notch
        (0.5, [(0, 0), (80, 0), (80, 20), (20, 20), (20, 60), (0, 60)]),  # L shape
        (0.1, [(5, 100), (300, 103), (6, 108)]),                         # thin sliver
        (0.25, [(40, 40), (400, 41), (400, 47), (40, 45)]),              # thin band
        (0.3, star(200, 200, 120, 45, 7, 0.3)),                          # star, many concave corners
    ]
    rng = np.random.RandomState(177)
    for _ in range(4):
        # Random convex polygons: points on a circle at sorted angles.
        k = int(rng.randint(5, 12))
        angles = np.sort(rng.uniform(0, 2 * math.pi, size=k))
        r = float(rng.uniform(30, 200))
        cx, cy = 250, 250
        verts = []
        for t in angles:
            p = (int(round(cx + r * math.cos(t))), int(round(cy + r * math.sin(t))))
            if not verts or (abs(p[0] - verts[-1][0]) >= 2 or abs(p[1] - verts[-1][1]) >= 2):
                verts.append(p)
        if abs(verts[0][0] - verts[-1][0]) < 2 and abs(verts[0][1] - verts[-1][1]) < 2:
            verts.pop()
        polygons.append((0.15, verts))
    for s, verts in polygons:
        rows.append(trace_row(s, verts))

    ellipses = [
        (0, 1.0, (0, 50, 50, 50), (25, 35, 25, 65)),      # circle mode, 50 / 30 px
        (1, 1.0, (0, 50, 50, 50), (25, 35, 25, 65)),
        (1, 1.0, (0, 0, 40, 0), (20, -10, 20, 10)),       # axes 40 and 20 mm
        (1, 0.25, (10, 10, 130, 100), (97, 28, 43, 82)),  # turned
    ]
    # Axis ratios from 1 down to 0.1: the circumference formula clinicians
    # read must stay within 1% of the exact perimeter.
    for ratio in (1.0, 0.8, 0.6, 0.45, 0.31, 0.3, 0.25, 0.2, 0.15, 0.1):
        half = int(round(100 * ratio))
        ellipses.append((1, 0.5, (100, 200, 300, 200), (200, 200 - half, 200, 200 + half)))
    for two_axis, s, a, b in ellipses:
        rows.append(ellipse_row(two_axis, s, a, b))

    for s, x1, y1, x2, y2 in ((0.5, 10, 10, 30, 20), (0.5, 30, 20, 10, 10), (0.2, 5, 90, 125, 7), (1.0, 3, 3, 4, 9)):
        rows.append(rect_row(s, x1, y1, x2, y2))
    return "\n".join(rows) + "\n"


def main(argv):
    if len(argv) != 3:
        sys.stderr.write(__doc__)
        return 2
    return value_table.run([argv[0], argv[1], os.path.join(argv[2], "area-cases.tsv")], make(), __doc__)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
