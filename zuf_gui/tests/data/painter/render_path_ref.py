#!/usr/bin/python3
"""Reference render of a stroked polyline with cairo from Python (grey
antialiasing, butt caps, mitre joins), on a picture that starts filled with
one straight-alpha colour. cairo works premultiplied; the result is turned
back into straight alpha, each channel rounded to the nearest value.

Usage: render_path_ref.py <width> <height> <background hex> <colour hex>
                          <line width> <x0,y0> <x1,y1> ... <out.argb>
"""

import os
import struct
import sys

import cairo

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from straight_alpha import premultiplied, straight  # noqa: E402


def main():
    width, height = int(sys.argv[1]), int(sys.argv[2])
    background, colour = int(sys.argv[3], 16), int(sys.argv[4], 16)
    line_width = int(sys.argv[5])
    points = [tuple(int(v) for v in p.split(",")) for p in sys.argv[6:-1]]
    out = sys.argv[-1]
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, width, height)
    stride = surface.get_stride()
    data = surface.get_data()
    start = premultiplied(background)
    for y in range(height):
        for x in range(width):
            struct.pack_into("<I", data, y * stride + 4 * x, start)
    surface.mark_dirty()
    cr = cairo.Context(surface)
    cr.set_antialias(cairo.ANTIALIAS_GRAY)
    cr.set_line_width(line_width)
    cr.set_source_rgba(((colour >> 16) & 255) / 255, ((colour >> 8) & 255) / 255, (colour & 255) / 255, 1.0)
    cr.move_to(*points[0])
    for p in points[1:]:
        cr.line_to(*p)
    cr.stroke()
    surface.flush()
    words = []
    for y in range(height):
        for x in range(width):
            words.append(straight(struct.unpack_from("<I", data, y * stride + 4 * x)[0]))
    with open(out, "wb") as f:
        f.write(struct.pack("<%dI" % len(words), *words))


if __name__ == "__main__":
    main()
