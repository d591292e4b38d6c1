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

import cairo

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from straight_alpha import premultiplied, straight  # noqa: E402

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
        surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h)
        stride = surface.get_stride()
        data = surface.get_data()
        for y in range(h):
            for x in range(w):
                struct.pack_into("<I", data, y * stride + 4 * x, premultiplied(kept[y * w + x]))
        surface.mark_dirty()
        cr = cairo.Context(surface)
        cr.set_antialias(cairo.ANTIALIAS_GRAY)
        alpha = (colour >> 24) & 255
        cr.set_source_rgba(((colour >> 16) & 255) / 255, ((colour >> 8) & 255) / 255, (colour & 255) / 255,
                           alpha / 255 if alpha else 1.0)
        cr.move_to(cx, cy)
        cr.arc(cx, cy, radius, start, end)
        cr.fill()
        surface.flush()
        for y in range(h):
            for x in range(w):
                c = struct.unpack_from("<I", data, y * stride + 4 * x)[0]
                s = kept[y * w + x]
                if c != premultiplied(s):
                    kept[y * w + x] = straight(c)
        start = end
    with open(out, "wb") as f:
        f.write(struct.pack("<%dI" % len(kept), *kept))


if __name__ == "__main__":
    main()
