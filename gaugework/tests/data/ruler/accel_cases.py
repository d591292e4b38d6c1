#!/usr/bin/python3
"""Cursor paths of the linear trace acceleration, worked out here from the
rule itself, independently of the C++ code: every count is scaled by the
rate, the carried fraction is added, the whole pixels are delivered
(truncated toward zero) and the rest is carried; a carried fraction whose
sign opposes the next count is dropped first. Each axis carries its own.

  accel-cases.tsv   rate, the counts on x and y, and the delivered moves

  accel_cases.py --write TABLE   writes the table
  accel_cases.py --check TABLE   fails when the table differs
"""

import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import value_table  # noqa: E402


def path(rate, counts):
    residual = 0.0
    out = []
    for c in counts:
        if (c > 0 and residual < 0) or (c < 0 and residual > 0):
            residual = 0.0
        v = c * rate + residual
        whole = math.trunc(v)
        residual = v - whole
        out.append(whole)
    return out


CASES = [
    (1.0, [1, -3, 7, 0, 2], [0, 5, -5, 1, 1]),
    (0.5, [1, 1, 1, -1, -1, 1], [1, 1, 1, 1, 1, 1]),
    (1.5, [1, 1, -1, -1, -1, 1], [-1, -1, -1, 1, 1, 1]),
    (0.3, [1, 1, 1, 1, 1, 1, 1, -1, -1, -1, -1], [2, 2, 2, -2, -2, 3, 3, 3, 3, 0, 3]),
    (2.25, [3, 3, 3, -1, -2, 5], [0, 1, 1, 1, 1, -7]),
    (0.7, [1, 2, -1, 1, 1, 1, 1, 4, -4], [-1, -1, -1, -1, 2, 2, 2, 2, 2]),
    (0.125, [1] * 9 + [-1] * 9, [-1] * 9 + [1] * 9),
]


def table():
    lines = ["# rate\tdx\tdy\tout_x\tout_y"]
    for rate, dx, dy in CASES:
        cells = [repr(rate), " ".join(map(str, dx)), " ".join(map(str, dy)),
                 " ".join(map(str, path(rate, dx))), " ".join(map(str, path(rate, dy)))]
        lines.append("\t".join(cells))
    return "\n".join(lines) + "\n"


if __name__ == "__main__":
    sys.exit(value_table.run(sys.argv, table(), __doc__))
