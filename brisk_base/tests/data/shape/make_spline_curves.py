#!/usr/bin/python3
# Writes spline_curves.txt: for a few control polygons, the spline computed
# independently with SciPy's CubicSpline over chord-length parameters
# (periodic ends when closed, natural ends when open), the shoelace area of
# a dense sample (the open curves closed by their chord, none crossing
# itself) and its arc length from NumPy.
# Format per case: "closed n", n lines "x y" of control points, a line with
# the shoelace area and the arc length, a count m and m lines "t x y" where
# t is the chord-length parameter of the sample.
import numpy as np
from scipy.interpolate import CubicSpline

CASES = [
    (True, [(10, 10), (60, 5), (90, 40), (70, 90), (20, 70)]),
    (True, [(0, 0), (40, 0), (40, 40), (20, 10), (0, 40)]),
    (True, [(100, 60), (140, 100), (100, 140), (60, 100), (80, 70), (95, 62)]),
    (False, [(0, 0), (30, 40), (60, 50), (90, 20)]),
    (False, [(5, 5), (50, 20), (80, 80), (20, 90), (10, 50)]),
]

with open("spline_curves.txt", "w") as f:
    for closed, pts in CASES:
        p = np.array(pts, float)
        q = np.vstack([p, p[:1]]) if closed else p
        h = np.hypot(*np.diff(q, axis=0).T)
        t = np.concatenate([[0.0], np.cumsum(h)])
        cs = CubicSpline(t, q, bc_type="periodic" if closed else "natural")
        dense = cs(np.linspace(0.0, t[-1], 20001))
        x, y = dense[:, 0], dense[:, 1]
        area = 0.5 * abs(np.dot(x, np.roll(y, -1)) - np.dot(y, np.roll(x, -1)))
        length = float(np.hypot(np.diff(x), np.diff(y)).sum())
        f.write(f"{int(closed)} {len(pts)}\n")
        for px, py in pts:
            f.write(f"{px} {py}\n")
        f.write(f"{area:.9f} {length:.9f}\n")
        samples = np.linspace(0.0, t[-1], 41)[:-1]
        f.write(f"{len(samples)}\n")
        for s, (sx, sy) in zip(samples, cs(samples)):
            f.write(f"{s:.12f} {sx:.12f} {sy:.12f}\n")
