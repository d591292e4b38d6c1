#!/usr/bin/python3
"""Reference render of a pie chart with cairo from Python: sectors in the
order given, each a wedge from the centre along the circle of the radius,
clockwise on the screen from angle 0, covering its share of the sum of the
values (2 pi taken as 2 x 3.1415926). Grey antialiasing, winding fill, a
transparent picture.

Each fill is drawn as the framework's painter draws it: the picture is kept
in straight alpha between fills, premultiplied for the fill, and pixels the
fill leaves unchanged keep their straight value.

Usage: pie_ref.py <width> <height> <cx> <cy> <radius> <out.argb>
                  <colour hex>:<value> ...
"""

import os
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from straight_alpha import draw_over, set_source_word  # noqa: E402

PI = 3.1415926


def main():
    w, h, cx, cy, radius = (int(v) for v in sys.argv[1:6])
    out = sys.argv[6]
    sectors = [(int(c, 16), float(v)) for c, v in (s.split(":") for s in sys.argv[7:])]
    total = sum(v for _, v in sectors)
    kept = [0] * (w * h)
    start = 0.0
    for colour, value in sectors:
        end = value * 2 * PI / total + start
        def fill(cr, colour=colour, start=start, end=end):
            set_source_word(cr, colour)
            cr.move_to(cx, cy)
            cr.arc(cx, cy, radius, start, end)
            cr.fill()

        draw_over(kept, w, h, fill)
        start = end
    with open(out, "wb") as f:
        f.write(struct.pack("<%dI" % len(kept), *kept))


if __name__ == "__main__":
    main()
