#!/usr/bin/python3
"""Reference render of a drawing pad's segments with cairo from Python: a
picture that starts filled with one straight-alpha colour, each segment
stroked as a path of its own (grey antialiasing, butt caps) in its opaque
colour. As the framework's vector painter does, every stroke works on the
premultiplied picture and the result is turned back into straight alpha
after it; a pixel the stroke leaves as it was keeps its straight value.

Usage: pad_strokes.py <width> <height> <background hex> <line width>
                      <x0,y0,x1,y1,RRGGBB> ... <out.argb>
Coordinates are the pad's own (its top-left corner is 0,0).
"""

import os
import struct
import sys

import cairo

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from straight_alpha import premultiplied, straight  # noqa: E402


def main():
    width, height = int(sys.argv[1]), int(sys.argv[2])
    background = int(sys.argv[3], 16)
    line_width = int(sys.argv[4])
    segments = [s.split(",") for s in sys.argv[5:-1]]
    out = sys.argv[-1]
    pixels = [background] * (width * height)
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, width, height)
    stride = surface.get_stride()
    for x0, y0, x1, y1, colour in segments:
        data = surface.get_data()
        before = [premultiplied(p) for p in pixels]
        for y in range(height):
            for x in range(width):
                struct.pack_into("<I", data, y * stride + 4 * x, before[y * width + x])
        surface.mark_dirty()
        cr = cairo.Context(surface)
        cr.set_antialias(cairo.ANTIALIAS_GRAY)
        cr.set_line_width(line_width)
        c = int(colour, 16)
        cr.set_source_rgba(((c >> 16) & 255) / 255, ((c >> 8) & 255) / 255, (c & 255) / 255, 1.0)
        cr.move_to(int(x0), int(y0))
        cr.line_to(int(x1), int(y1))
        cr.stroke()
        surface.flush()
        del cr
        data = surface.get_data()
        for i in range(width * height):
            now = struct.unpack_from("<I", data, (i // width) * stride + 4 * (i % width))[0]
            if now != before[i]:
                pixels[i] = straight(now)
    with open(out, "wb") as f:
        f.write(struct.pack("<%dI" % len(pixels), *pixels))


if __name__ == "__main__":
    main()
