#!/usr/bin/python3
"""The motion laws of the animation strategies, for their tests.

A law turns an animation time t (microseconds) into the part of a distance
D covered in the sport time T (microseconds), counted from a start time s:
with e = t / 1e6 - s / 1e6 seconds and T in seconds,
  accelerate: a = 2D / T^2, u = 0
  decelerate: a = -2D / T^2, u = 2D / T
  uniform:    a = 0, u = D / T
the part is a * e^2 / 2 + u * e truncated toward zero, never more than D.
A sport time of 0 has already arrived: the whole distance. Two-dimension
motions apply the same law to |dx| and |dy| and step from the start point
toward the end point (a coordinate that does not grow steps down).

Writes sport_table.txt beside this script, one case a line, tab-separated:
  1 law D T s t distance
  2 law x0 y0 x1 y1 T s t x y
With --check it writes nothing and fails when the file differs from what
the laws give (so the file cannot drift from them).
"""

import math
import os
import sys

LAWS = ("accelerate", "decelerate", "uniform")


def coefficients(law, distance, seconds):
    if seconds == 0:
        return 0.0, 0.0
    if law == "accelerate":
        return 2.0 * distance / (seconds * seconds), 0.0
    if law == "decelerate":
        return -2.0 * distance / (seconds * seconds), 2.0 * distance / seconds
    return 0.0, distance / seconds


def covered(law, distance, total_us, start_us, t_us):
    seconds = total_us / 1e6
    if seconds == 0:
        return distance
    a, u = coefficients(law, distance, seconds)
    e = t_us / 1e6 - start_us / 1e6
    raw = a * (e * e) / 2 + u * e
    if raw >= distance:
        return distance
    return math.trunc(raw)


def point(law, x0, y0, x1, y1, total_us, start_us, t_us):
    if total_us == 0:
        return x1, y1
    dx = covered(law, abs(x1 - x0), total_us, start_us, t_us)
    dy = covered(law, abs(y1 - y0), total_us, start_us, t_us)
    x = x0 - dx if x0 >= x1 else x0 + dx
    y = y0 - dy if y0 >= y1 else y0 + dy
    return x, y


def rows():
    out = []
    for law in LAWS:
        for distance in (0, 1, 7, 150, 300, 1280):
            for total in (0, 1, 200000, 333333, 1000000):
                for start in (0, 100000):
                    for t in (0, 1, 30000, 100000, 166666, 199999, 200000, 333333, 500000, 1000000, 2000000):
                        out.append("1\t%s\t%d\t%d\t%d\t%d\t%d" %
                                   (law, distance, total, start, t, covered(law, distance, total, start, t)))
        for (x0, y0, x1, y1) in ((0, 0, 200, 100), (200, 100, 0, 0), (50, -30, 50, 400),
                                 (-100, 20, 1180, 20), (7, 7, 7, 7)):
            for total in (0, 200000, 1000000):
                for start in (0, 100000):
                    for t in (0, 50000, 100000, 150000, 200000, 700000, 1000000):
                        x, y = point(law, x0, y0, x1, y1, total, start, t)
                        out.append("2\t%s\t%d\t%d\t%d\t%d\t%d\t%d\t%d\t%d\t%d" %
                                   (law, x0, y0, x1, y1, total, start, t, x, y))
    return out


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    path = os.path.join(here, "sport_table.txt")
    text = "".join(line + "\n" for line in rows())
    if "--check" in sys.argv[1:]:
        with open(path, encoding="ascii", newline="") as f:
            if f.read() != text:
                print("sport_table.txt differs from the laws; run sport.py", file=sys.stderr)
                return 1
        return 0
    with open(path, "w", encoding="ascii", newline="") as f:
        f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
