#!/usr/bin/python3
"""Case tables for the ruler calculators' common algorithms, worked out
here from the formulas themselves with NumPy, independently of the C++
code:

  angles.tsv     angle folding to the acute angle against the horizontal,
                 and the signed angle of scan lines against the vertical
  levels.tsv     every row of a few spectrum regions: its speed-edge level
                 (row distance from the far edge x 256 / (rows - 1) + 0.5,
                 limited to 255) and the row that level maps back to
  geometry.tsv   trace parameters of synthetic cycles (triangle, sine, all
                 negative, one point, peak at the end)

  make_algm_cases.py --write FOLDER   writes the tables
  make_algm_cases.py --check FOLDER   fails when a table differs
"""

import os
import sys

import numpy as np

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import value_table  # noqa: E402

F = np.float32
PI = 3.1415925  # the value the shape library's angles are worked with


def trunc(v):
    return int(np.trunc(v))


# ---------------------------------------------------------------- angles
def fold(angle):
    # The fraction is dropped first; fmod keeps the sign of the angle.
    c = (int(np.fmod(trunc(angle), 360)) + 360) % 360
    if 90 <= c < 180:
        c = 180 - c
    elif 180 <= c < 270:
        c = c - 180
    elif c >= 270:
        c = 360 - c
    return c


def scan_line_angle(x1, y1, x2, y2):
    if y1 == y2:
        return 90
    if y1 < y2:
        x1, y1, x2, y2 = x2, y2, x1, y1
    ex, ey = x2 - x1 + 200, y2 - y1 + 200
    a = np.array([ex - 200, ey - 200], dtype=np.float64)
    up = np.array([0.0, -100.0])
    cos = a.dot(up) / (np.linalg.norm(a) * np.linalg.norm(up))
    degrees = np.arccos(np.clip(cos, -1.0, 1.0)) * 180.0 / PI
    angle = trunc(degrees + 0.5)
    return -angle if ex < 200 else angle


FOLD_CASES = (-30.0, 100.0, 200.0, 300.0, 45.7, 0.0, 90.0, 180.0, 270.0, 359.9, 360.0, -90.0, -181.5, 725.0, 89.99)
LINE_CASES = (
    (50, 10, 50, 300),   # vertical
    (10, 80, 400, 80),   # horizontal
    (0, 100, 100, 0),
    (100, 100, 0, 0),
    (0, 0, 100, 100),    # the same line drawn the other way
    (200, 300, 230, 100),
    (200, 300, 150, 220),
)


def angles_table():
    lines = ["# kind\tinputs\texpected"]
    for a in FOLD_CASES:
        lines.append("fold\t%r\t%d" % (a, fold(a)))
    for case in LINE_CASES:
        lines.append("scan\t%s\t%d" % (" ".join(str(v) for v in case), scan_line_angle(*case)))
    return "\n".join(lines) + "\n"


# ---------------------------------------------------------------- levels
def level_of_row(row, top, bottom, reverse):
    rows = bottom - top - 1
    if rows <= 0:
        return -1
    distance = row - top if reverse else bottom - row - 1
    step = F(256.0 / rows)
    level = trunc(F(F(distance) * step) + F(0.5))
    return min(level, 255)


def row_of_level(level, base_level, base, reverse, top, bottom):
    if level < 0:
        return level
    rows = bottom - top - 1
    if rows <= 0:
        return top
    if level == base_level:
        return base
    m = trunc(rows * (1.0 / 256.0) * level + 0.5)
    if reverse:
        row = top + m
        return row + 1 if row > base else row
    row = bottom - m - 1
    return row - 1 if row < base else row


REGIONS = (
    # top, bottom, base line, reverse
    (40, 297, 168, False),   # 256 rows of levels
    (40, 297, 168, True),
    (10, 110, 60, False),    # fewer rows than levels
    (10, 110, 30, True),
    (0, 600, 450, False),    # more rows than levels
    (0, 600, 120, True),
    (5, 7, 6, False),        # two rows: one step of 256
    (5, 6, 5, False),        # bottom - top - 1 is 0: no level scale
)


def levels_table():
    lines = ["# top\tbottom\tbase\treverse\tbase_level\trow\tlevel\tback"]
    for top, bottom, base, reverse in REGIONS:
        base_level = level_of_row(base, top, bottom, reverse)
        for row in range(top, bottom):
            level = level_of_row(row, top, bottom, reverse)
            back = row_of_level(level, base_level, base, reverse, top, bottom)
            lines.append("\t".join(str(v) for v in (top, bottom, base, int(reverse), base_level, row, level, back)))
    return "\n".join(lines) + "\n"


# -------------------------------------------------------------- geometry
def geometry(x, y, base, vscale, tscale, reverse):
    x = np.array(x, dtype=np.int64)
    raw = np.array(y, dtype=np.int64)
    n = len(x)
    valid = np.nonzero(raw >= 0)[0]
    first = int(valid[0]) if len(valid) else n
    v = np.where(raw < 0, 0, base - raw)
    if reverse:
        v = -v
    peak = int(np.argmax(np.abs(v)))  # the first of the largest magnitudes
    area = F(0.0)
    for j in range(1, n):
        area = F(area + F((v[j] + v[j - 1]) * (x[j] - x[j - 1]) * 0.5))
    squares = F(0.0)
    for j in range(n):
        squares = F(squares + F(v[j] * v[j]))
    candidates = [e for e in range(peak + 1, n - 1)
                  if (v[e - 1] >= v[e] and v[e + 1] >= v[e]) or (v[e] >= v[e - 1] and v[e] >= v[e + 1])]
    candidates.append(n - 1)
    second, widest = peak, 0
    for e in candidates:
        d = abs(int(v[e]) - int(v[peak]))
        if d > widest:
            second, widest = e, d
    span = int(x[n - 1] - x[first]) if first < n - 1 else 0
    mean = F(F(area / F(span)) * F(vscale)) if span != 0 else F(1e16)
    return (F(F(v[peak]) * F(vscale)), F(F(v[second]) * F(vscale)), F(F(v[n - 1]) * F(vscale)), mean, peak, second,
            area, squares, F(F(x[peak] - x[0]) * F(tscale)), F(F(x[n - 1] - x[peak]) * F(tscale)))


def sine_cycle():
    x = list(range(100, 164, 2))
    y = [int(200 - round(80 * np.sin(np.pi * (i - 100) / 62.0))) for i in x]
    return x, y


CYCLES = (
    # name, x, y, base, value scale, time scale, reverse
    ("triangle", [10, 12, 14, 16, 18, 20, 22], [200, 180, 160, 140, 160, 180, 200], 200, 0.5, 2.0, False),
    ("triangle_reversed", [10, 12, 14, 16, 18, 20, 22], [200, 220, 240, 260, 240, 220, 200], 200, 0.5, 2.0, True),
    ("sine", *sine_cycle(), 200, 0.25, 1.5, False),
    ("two_humps", [0, 1, 2, 3, 4, 5, 6, 7, 8], [100, 70, 50, 80, 90, 60, 75, 95, 100], 100, 1.0, 1.0, False),
    ("gap_first", [0, 3, 6, 9, 12], [-1, -1, 90, 60, 100], 100, 2.0, 4.0, False),
    ("all_negative", [0, 1, 2, 3], [-1, -5, -1, -2], 100, 1.0, 1.0, False),
    ("one_point", [7], [40], 100, 1.0, 1.0, False),
    ("peak_last", [0, 1, 2, 3], [95, 90, 80, 60], 100, 1.0, 1.0, False),
)


def geometry_table():
    lines = ["# name\tx\ty\tbase\tvscale\ttscale\treverse\tpeak\tsecond\tend\tmean\tpeak_i\tsecond_i\tarea\tsquares"
             "\tto_peak\tpeak_to_end"]
    for name, x, y, base, vscale, tscale, reverse in CYCLES:
        r = geometry(x, y, base, vscale, tscale, reverse)
        cells = [name, " ".join(map(str, x)), " ".join(map(str, y)), str(base), repr(vscale), repr(tscale),
                 str(int(reverse))]
        cells += ["%.9g" % r[0], "%.9g" % r[1], "%.9g" % r[2], "%.9g" % r[3], str(r[4]), str(r[5]),
                  "%.9g" % r[6], "%.9g" % r[7], "%.9g" % r[8], "%.9g" % r[9]]
        lines.append("\t".join(cells))
    return "\n".join(lines) + "\n"


TABLES = {"angles.tsv": angles_table, "levels.tsv": levels_table, "geometry.tsv": geometry_table}


def main(argv):
    if len(argv) != 3 or argv[1] not in ("--write", "--check"):
        sys.stderr.write(__doc__)
        return 2
    statuses = [value_table.run([argv[0], argv[1], os.path.join(argv[2], name)], make(), __doc__)
                for name, make in TABLES.items()]
    return max(statuses)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
