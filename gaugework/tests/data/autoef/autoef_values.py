#!/usr/bin/python3
"""Expected values of the automatic EF, worked out from the published
forms, independently of the C++ code.

Each view's volume is Simpson's biplane method of discs over 20 discs,
  V = pi/4 x (L / 20) x sum(a_i x b_i)                      (mL; cm)
where the disc diameters of the two orthogonal planes follow half a sine
over the long axis L: a_i = A sin(pi (i + 0.5) / 20), b_i = B sin(...).
  EF = 100 x (EDV - ESV) / EDV                               (%)
A case gives L, A and B at end-diastole and at end-systole for the
four-chamber view, then for the two-chamber view.

  autoef_values.py --write TABLE   writes the table
  autoef_values.py --check TABLE   fails when the table differs from the forms
"""

import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import value_table  # noqa: E402

DISCS = 20
# (L, A, B) at end-diastole and end-systole, four-chamber then two-chamber.
CASES = (
    ((8.4, 4.6, 4.1), (7.1, 3.5, 3.2), (8.2, 4.4, 4.3), (7.0, 3.3, 3.4)),
    ((9.6, 5.8, 5.2), (9.1, 5.1, 4.7), (9.4, 5.5, 5.4), (9.0, 5.0, 4.9)),
    ((6.9, 3.9, 3.6), (5.2, 2.4, 2.2), (6.7, 3.8, 3.7), (5.3, 2.5, 2.3)),
)
COLUMNS = ("L4d", "A4d", "B4d", "L4s", "A4s", "B4s", "L2d", "A2d", "B2d", "L2s", "A2s", "B2s",
           "EDV4", "ESV4", "EDV2", "ESV2", "EF4", "EF2")


def simpson(length, a, b):
    total = 0.0
    for i in range(DISCS):
        s = math.sin(math.pi * (i + 0.5) / DISCS)
        total += (a * s) * (b * s)
    return math.pi / 4.0 * (length / DISCS) * total


def expected(case):
    edv4, esv4, edv2, esv2 = (simpson(*view) for view in case)
    return (edv4, esv4, edv2, esv2, 100.0 * (edv4 - esv4) / edv4, 100.0 * (edv2 - esv2) / edv2)


def table():
    lines = ["\t".join(COLUMNS)]
    for case in CASES:
        cells = ["%.9g" % v for view in case for v in view] + ["%.9g" % v for v in expected(case)]
        lines.append("\t".join(cells))
    return "\n".join(lines) + "\n"


def main(argv):
    return value_table.run(argv, table(), __doc__)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
