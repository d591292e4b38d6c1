#!/usr/bin/python3
"""Expected automatic VTI results of synthetic maximum-velocity traces,
worked out with NumPy independently of the C++ code.

Each case is a run of consecutive half-sine cycles on a Zuvavir image whose
rectangle holds 256 rows, with a velocity scale (cm/s per level), a time
scale (ms per sample position), an ECG heart rate (0: none) and an image
cycle count c. The cycles are listed oldest first, as the image side hands
them over; the newest min(k, c) cycles are averaged, all k enter the SVV.

A trace level L is drawn on the screen row of the image side's level
scale; the calculation measures velocity as base line row - screen row
(0 where a sample is missing). Per cycle, over its positions x:
  area  = trapezoid of the velocities over x
  peak  = velocity of largest magnitude
  mean  = area / (last x - first valid x)
  sq    = sum of squared velocities
and over the averaged cycles (all scaled by v, t):
  Vmax = |mean peak| v, Vmean = |mean of means| v, VTI = |mean area| v t / 1000
  PGmax = 4 (Vmax / 100)^2, PGmean = sum sq x 4 v^2 / L / 10000 with L the
  summed cycle lengths (last - first x), HR = mean of the ECG rate, or of
  60000 / period + 0.5 with the period between consecutive cycle starts
SVV = (max VTI - min VTI) / mean VTI over every kept cycle.

The table holds per case its inputs, the trace levels and the results.

  vti_reference.py --write TABLE   writes the table
  vti_reference.py --check TABLE   fails when the table differs
"""

import math
import os
import sys

import numpy as np

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import value_table  # noqa: E402

TOP = 20
BOTTOM = 277
BASE_LINE = 276
FIRST_X = 100

# name, velocity scale, time scale, ECG rate, image cycle count,
# (length, amplitude) per cycle oldest first
CASES = (
    ("five_kept_three_used", 0.5, 2.0, 0, 3, ((100, 80), (120, 100), (110, 120), (130, 90), (100, 140))),
    ("one_cycle", 1.25, 4.0, 0, 1, ((150, 200),)),
    ("ecg_rate", 0.75, 2.5, 72, 2, ((90, 60), (95, 70), (105, 150))),
    ("equal_periods", 0.5, 2.0, 0, 3, ((400, 100), (400, 110), (400, 120))),
)
COLUMNS = ("name", "vscale", "tscale", "ecg", "cycles", "lengths", "levels", "Vmax", "Vmean", "PGmean", "PGmax",
           "VTI", "HR", "SVV")


def trapezoid(y, x):
    f = getattr(np, "trapezoid", None) or np.trapz
    return float(f(y, x))


def base_line_level():
    rows = BOTTOM - TOP - 1
    step = np.float32(256.0 / rows)
    return min(int(np.float32(BOTTOM - BASE_LINE - 1) * step + np.float32(0.5)), 255)


def velocity(level):
    """The velocity of a trace level, as base line row - screen row."""
    if level < 0:
        return 0
    rows = BOTTOM - TOP - 1
    if level == base_line_level():
        row = BASE_LINE
    else:
        m = int(rows * 0.00390625 * level + 0.5)
        row = BOTTOM - m - 1
        if row < BASE_LINE:
            row -= 1
    return BASE_LINE - row


def levels_of(cycles):
    """Consecutive half-sine cycles sharing their boundary positions."""
    total = sum(n for n, _ in cycles) + 1
    levels = np.zeros(total, dtype=int)
    start = 0
    for n, amplitude in cycles:
        j = np.arange(n + 1)
        levels[start:start + n + 1] = np.rint(amplitude * np.sin(np.pi * j / n)).astype(int)
        start += n
    return levels


def expected(case):
    _, v, t, ecg, c, cycles = case
    levels = levels_of(cycles)
    vel = np.array([velocity(int(l)) for l in levels], dtype=float)
    # Positions of the cycles, newest first.
    starts = []
    x = FIRST_X
    for n, _ in cycles:
        starts.append((x, x + n))
        x += n
    kept = list(reversed(starts))
    k = len(kept)
    geo = []
    for first, last in kept:
        xs = np.arange(first, last + 1, dtype=float)
        ys = vel[first - FIRST_X:last - FIRST_X + 1]
        area = trapezoid(ys, xs)
        valid = np.nonzero(levels[first - FIRST_X:last - FIRST_X + 1] >= 0)[0]
        span = xs[-1] - xs[valid[0]]
        peak = ys[np.argmax(np.abs(ys))]
        geo.append((peak * v, area / span * v, area, float(np.sum(ys * ys))))
    m = min(k, c)
    rates = []
    period = 0.0
    for i in range(m):
        if i != k - 1:
            period = (kept[i][0] - kept[i + 1][0]) * t
        h = float(ecg)
        if h in (0.0, -1.0) and period > 1e-5:
            h = 60000.0 / period + 0.5
        rates.append(h)
    used = geo[:m]
    vmax = abs(np.mean([g[0] for g in used]))
    vmean = abs(np.mean([g[1] for g in used]))
    hr = abs(np.mean(rates))
    length = sum(kept[i][1] - kept[i][0] for i in range(m))
    pgmean = abs(sum(g[3] for g in used) * 4 * v * v / length / 10000.0)
    pgmax = 4 * (vmax / 100.0) ** 2
    vti = abs(np.mean([g[2] for g in used]) * v * t / 1000.0)
    vtis = [abs(v * g[2] * t / 1000.0) for g in geo]
    mean_vti = sum(vtis) / k
    svv = (max(vtis) - min(vtis)) / mean_vti if mean_vti > 1e-5 else 0.0
    return levels, (vmax, vmean, pgmean, pgmax, vti, hr, svv)


def table():
    lines = ["\t".join(COLUMNS)]
    for case in CASES:
        levels, values = expected(case)
        name, v, t, ecg, c, cycles = case
        cells = [name, "%.9g" % v, "%.9g" % t, str(ecg), str(c), ",".join(str(n) for n, _ in cycles),
                 ",".join(str(int(l)) for l in levels)]
        cells += ["%.9g" % x for x in values]
        lines.append("\t".join(cells))
    return "\n".join(lines) + "\n"


def main(argv):
    return value_table.run(argv, table(), __doc__)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
