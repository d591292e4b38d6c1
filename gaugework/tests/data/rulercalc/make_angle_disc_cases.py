#!/usr/bin/python3
"""Case table for the angle, multi-line and disc-volume calculators, worked
out here with NumPy from the geometry itself, independently of the C++
code:

  angle-disc-cases.tsv   one case a row: kind, parameters, expected values
    angle     s, direction flag, arm A x1 y1 x2 y2, arm B x1 y1 x2 y2 ->
              A and B in mm, the angle between B and A turned round (atan2
              of the cross and dot products, to the nearest degree), the
              clockwise angle from A to B plus a half turn, to the nearest
              degree, or 360 less it without the direction flag
    facial    corners x y ... of a fold line -> 180 less the angle between
              its two segments, truncated and folded into 0..180 (0 for a
              single segment)
    hip       baseline, roof, cartilage directions (degrees), their three
              validity flags -> alpha, beta, beta against the baseline's
              other direction, the angle of the two-line hip and that angle
              against the other direction; -1 where nothing is added. Each
              angle is the arccos of the unit directions' dot product.
    parallel  s, points x y ... -> the gaps between consecutive lines in
              mm after sorting (the first point stays first, the others by
              their offset from it along the axis the first two points
              differ most in), then the unsigned signed-distance in cm
    fold      s, corners x y ... -> the segment lengths in mm (at most 5)
    discs     s, long axis x1 y1 x2 y2, disc widths -> disc height, volume
              (sum of pi/4 (w s)^2 h, in ml), long axis, area (mm, mm2),
              then the disc radii

  make_angle_disc_cases.py --write FOLDER   writes the table
  make_angle_disc_cases.py --check FOLDER   fails when the table differs
"""

import math
import os
import sys

import numpy as np

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import value_table  # noqa: E402


def g(v):
    return "%.9g" % float(v)


def nums(values):
    return " ".join(str(v) for v in values)


def direction(x1, y1, x2, y2):
    return np.array([x2 - x1, y2 - y1], dtype=np.float64)


def between(u, v):
    """Unsigned angle between two vectors, degrees."""
    return abs(math.degrees(math.atan2(u[0] * v[1] - u[1] * v[0], float(np.dot(u, v)))))


def clear_of(value, edge, margin):
    """False when value's fraction lies within margin of edge."""
    f = value - math.floor(value)
    return abs(f - edge) > margin and abs(f - edge - 1) > margin and abs(f - edge + 1) > margin


def angle_row(s, flag, a, b):
    ua, ub = direction(*a), direction(*b)
    plain = between(ub, -ua)
    # Turn from A to B, measured from the half turn, in [0, 360).
    turn = (math.degrees(math.atan2(ua[0] * ub[1] - ua[1] * ub[0], float(np.dot(ua, ub)))) + 180.0) % 360.0
    clockwise = turn if flag else 360.0 - turn
    return ("angle\t%s %d %s %s\t%s %d %d" % (repr(s), flag, nums(a), nums(b),
                                              " ".join(g(np.linalg.norm(u) * s) for u in (ua, ub)),
                                              int(math.floor(plain + 0.5)), int(math.floor(clockwise + 0.5))),
            clear_of(plain, 0.5, 0.02) and clear_of(clockwise, 0.5, 0.02))


def facial_row(corners):
    if len(corners) < 3:
        return "facial\t%s\t0" % nums(v for p in corners for v in p), True
    u = direction(*corners[0], *corners[1])
    v = direction(*corners[1], *corners[2])
    a = 180.0 - between(u, v)
    folded = int(a) if int(a) <= 180 else 360 - int(a)
    return "facial\t%s\t%d" % (nums(v for p in corners for v in p), folded), clear_of(a, 0.0, 0.02)


def unit(degrees):
    t = math.radians(degrees)
    return np.array([math.cos(t), math.sin(t)])


def hip_row(base, roof, cartilage, valid):
    x = unit(base if valid[0] else 0)

    def to(angle, other_way):
        return int(round(math.degrees(math.acos(np.clip(np.dot(unit(angle), -x if other_way else x), -1, 1)))))

    alpha = to(roof, False) if valid[1] else -1
    beta = to(cartilage, False) if valid[2] and alpha >= 43 else -1
    graf = to(cartilage, True) if valid[2] and alpha >= 43 else -1
    single = to(roof, False) if valid[1] else -1
    opposite = to(roof, True) if valid[1] else -1
    return "hip\t%d %d %d %s\t%d %d %d %d %d" % (base, roof, cartilage, nums(int(f) for f in valid), alpha, beta, graf,
                                               single, opposite)


def sort_lines(points):
    first, rest = points[0], points[1:]
    if len(points) < 2:
        return list(points)
    axis = 0 if abs(points[0][1] - points[1][1]) < abs(points[0][0] - points[1][0]) else 1
    return [first] + sorted(rest, key=lambda p: abs(p[axis] - first[axis]))


def parallel_row(s, points):
    p = np.array(sort_lines(points), dtype=np.float64)
    d = np.linalg.norm(p - p[0], axis=1)
    gaps = np.abs(np.diff(d))[:5] * s
    bsd = d[1] * s * 0.1 if len(p) > 1 else 0.0
    return "parallel\t%s %s\t%s" % (repr(s), nums(v for q in points for v in q), " ".join(g(v) for v in list(gaps) + [bsd]))


def fold_row(s, corners):
    c = np.array(corners, dtype=np.float64)
    lengths = np.linalg.norm(np.diff(c, axis=0), axis=1)[:5] * s
    return "fold\t%s %s\t%s" % (repr(s), nums(v for q in corners for v in q), " ".join(g(v) for v in lengths))


def discs_row(s, axis, widths):
    w = np.array(widths, dtype=np.float64)
    n = len(w)
    h = abs(np.linalg.norm(direction(*axis)) * s) / n
    volume = float(np.sum(math.pi / 4 * (w * s) ** 2 * h)) / 1000.0
    values = [h, volume, n * h, float(np.sum(w * s * h))] + list(w * s / 2)
    return "discs\t%s %s %s\t%s" % (repr(s), nums(axis), " ".join(g(v) for v in widths), " ".join(g(v) for v in values))


def make():
    rng = np.random.RandomState(178)
    rows = ["# kind\tparameters\texpected"]

    angles = [(1.0, 1, (0, 0, 10, 0), (10, 0, 10, 10)),      # the right angle
              (0.5, 0, (0, 0, 10, 0), (10, 0, 10, 10)),
              (0.2, 1, (100, 100, 200, 100), (200, 100, 120, 160)),
              (0.2, 0, (100, 100, 40, 30), (40, 30, 90, -20))]
    while len(angles) < 16:
        pts = rng.randint(0, 400, size=6)
        a = (int(pts[0]), int(pts[1]), int(pts[2]), int(pts[3]))
        b = (a[2], a[3], int(pts[4]), int(pts[5]))
        if np.linalg.norm(direction(*a)) < 5 or np.linalg.norm(direction(*b)) < 5:
            continue
        angles.append((round(float(rng.uniform(0.05, 0.6)), 3), int(rng.randint(0, 2)), a, b))
    for s, flag, a, b in angles:
        row, clear = angle_row(s, flag, a, b)
        if clear:
            rows.append(row)

    # Straight on (180), folded back (0, also onto a shorter segment) and a
    # single segment (0) are exact; turned cases are kept only clear of a
    # whole degree, where truncating a float and a double may differ.
    for corners in ([(0, 0), (10, 0), (20, 0)], [(0, 0), (10, 0), (0, 0)], [(0, 0), (10, 0), (3, 0)],
                    [(5, 5), (40, 9)]):
        rows.append(facial_row(corners)[0])
    kept = 0
    while kept < 10:
        pts = [tuple(int(v) for v in rng.randint(0, 300, size=2)) for _ in range(3)]
        if pts[0] == pts[1] or pts[1] == pts[2]:
            continue
        row, clear = facial_row(pts)
        if clear:
            rows.append(row)
            kept += 1

    hips = [(90, 30, 150, (1, 1, 1)),   # alpha 60, beta 60, against the other way 120
            (90, 50, 150, (1, 1, 1)),   # alpha 40: no beta
            (10, 350, 200, (1, 1, 1)),  # through north: 20
            (10, 350, 200, (1, 1, 0)),
            (10, 350, 200, (1, 0, 1)),
            (10, 75, 200, (0, 1, 1)),   # invalid baseline counts as 0
            (270, 45, 315, (1, 1, 1)),
            (-30, 200, 100, (1, 1, 1))]
    for _ in range(8):
        b, r, c = (int(v) for v in rng.randint(-180, 360, size=3))
        hips.append((b, r, c, (1, 1, 1)))
    for base, roof, cartilage, valid in hips:
        rows.append(hip_row(base, roof, cartilage, valid))

    parallels = [(1.0, [(0, 0), (0, 10), (0, 25)]),
                 (0.5, [(0, 0), (30, 0)]),
                 (0.5, [(40, 40), (40, 40)]),
                 (0.25, [(100, 100), (100, 160), (100, 130), (100, 40), (100, 220), (100, 250)]),
                 (0.3, [(50, 80), (140, 95), (90, 88), (200, 60)])]
    for _ in range(6):
        n = int(rng.randint(2, 7))
        x0, y0 = (int(v) for v in rng.randint(100, 300, size=2))
        t = rng.uniform(0, math.pi)
        pts = [(x0, y0)]
        for _ in range(n - 1):
            k = rng.uniform(-150, 150)
            pts.append((int(round(x0 + k * math.cos(t))), int(round(y0 + k * math.sin(t)))))
        parallels.append((round(float(rng.uniform(0.1, 0.5)), 3), pts))
    for s, points in parallels:
        rows.append(parallel_row(s, points))

    folds = [(1.0, [(0, 0), (3, 4)]),
             (0.5, [(0, 0), (30, 0), (30, 40), (0, 40)]),
             (0.2, [(10, 10), (60, 10), (60, 70), (90, 110), (150, 110), (150, 200)])]
    for _ in range(4):
        n = int(rng.randint(2, 7))
        folds.append((round(float(rng.uniform(0.1, 0.5)), 3), [tuple(int(v) for v in rng.randint(0, 400, size=2))
                                                               for _ in range(n)]))
    for s, corners in folds:
        rows.append(fold_row(s, corners))

    discs = [(0.4, (0, 0, 0, 200), [40] * 20),   # twenty equal discs
             (0.25, (100, 50, 140, 250), [10, 22.5, 31, 36, 38.25, 37, 33, 26, 17.5, 6]),
             (0.3, (10, 10, 10, 10), [5, 5])]    # no axis: no height
    for _ in range(4):
        n = int(rng.randint(1, 25))
        axis = tuple(int(v) for v in rng.randint(0, 400, size=4))
        widths = [round(float(v), 2) for v in rng.uniform(2, 80, size=n)]
        discs.append((round(float(rng.uniform(0.1, 0.6)), 3), axis, widths))
    for s, axis, widths in discs:
        rows.append(discs_row(s, axis, widths))
    return "\n".join(rows) + "\n"


def main(argv):
    if len(argv) != 3:
        sys.stderr.write(__doc__)
        return 2
    return value_table.run([argv[0], argv[1], os.path.join(argv[2], "angle-disc-cases.tsv")], make(), __doc__)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
