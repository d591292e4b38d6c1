#!/usr/bin/env python3
"""Writes pan_table.txt: for a set of pans against one slider rectangle,
whether the pan sets the slider and to which height. The rule: a tap sets
the slider when it lies in the rectangle (left and top inclusive); a
vertical pan only on the centre line, to its end point; any other pan where
its line crosses the centre line, rounded half up, when that height lies in
[top, bottom] and within the pan (its x range for a horizontal pan, its y
range otherwise). --check compares the file with what this script writes.
"""
import math
import os
import sys
from fractions import Fraction

LEFT, TOP, RIGHT, BOTTOM = 100, 50, 141, 350

PANS = [
    # taps
    (120, 60, 120, 60), (100, 50, 100, 50), (141, 60, 141, 60), (120, 350, 120, 350),
    (99, 200, 99, 200), (140, 349, 140, 349),
    # vertical pans
    (120, 80, 120, 300), (120, 300, 120, 10), (121, 80, 121, 300), (100, 80, 100, 90),
    # horizontal pans
    (20, 200, 300, 200), (300, 200, 20, 200), (20, 200, 119, 200), (120, 200, 130, 200),
    (20, 40, 300, 40), (20, 350, 300, 350), (121, 120, 400, 120), (20, 351, 300, 351),
    # slanted pans
    (20, 100, 220, 300), (220, 300, 20, 100), (20, 100, 110, 190), (0, 0, 240, 400),
    (110, 60, 130, 61), (110, 60, 131, 61), (60, 10, 180, 30), (-50, 500, 300, 20),
    (119, 200, 121, 260), (50, 400, 190, 300),
]


def crossing(x1, y1, x2, y2):
    cx = LEFT + (RIGHT - LEFT) // 2
    if (x1, y1) == (x2, y2):
        inside = LEFT <= x1 < RIGHT and TOP <= y1 < BOTTOM
        return (1, y1) if inside else (0, 0)
    if x1 == x2:
        return (1, y2) if x1 == cx else (0, 0)
    # The height of the line at the centre, exactly, then half up.
    exact = Fraction(x2 * y1 - x1 * y2, x2 - x1) + Fraction(y2 - y1, x2 - x1) * cx
    g = math.trunc(exact + Fraction(1, 2))
    if g < TOP or g > BOTTOM:
        return (0, 0)
    if y1 == y2:
        return (1, g) if min(x1, x2) <= cx <= max(x1, x2) else (0, 0)
    return (1, g) if min(y1, y2) <= g <= max(y1, y2) else (0, 0)


def table():
    lines = ["# left top right bottom x1 y1 x2 y2 sets y"]
    for x1, y1, x2, y2 in PANS:
        sets, y = crossing(x1, y1, x2, y2)
        lines.append(f"{LEFT} {TOP} {RIGHT} {BOTTOM} {x1} {y1} {x2} {y2} {sets} {y}")
    return "\n".join(lines) + "\n"


def main():
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "pan_table.txt")
    text = table()
    if "--check" in sys.argv:
        with open(path, encoding="utf-8") as f:
            if f.read() != text:
                print("pan_table.txt differs from what the script writes", file=sys.stderr)
                return 1
        return 0
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
