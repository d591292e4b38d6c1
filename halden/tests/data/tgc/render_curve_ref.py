#!/usr/bin/python3
"""Reference render of a gain-curve icon: a transparent picture with one
stroked polyline drawn by cairo from Python (grey antialiasing, butt caps,
mitre joins), written as straight-alpha 0xAARRGGBB words (little-endian,
rows top-down), each channel rounded to the nearest value.

Usage: render_curve_ref.py <width> <height> <colour hex> <line width>
                           <x0,y0> <x1,y1> ... <out.argb>
"""

import struct
import sys

import cairo


def straight(c):
    a = c >> 24
    if a in (0, 255):
        return c if a else 0
    out = a << 24
    for shift in (0, 8, 16):
        out |= min(255, (((c >> shift) & 255) * 255 + a // 2) // a) << shift
    return out


def main():
    width, height = int(sys.argv[1]), int(sys.argv[2])
    colour = int(sys.argv[3], 16)
    line_width = int(sys.argv[4])
    points = [tuple(int(v) for v in p.split(",")) for p in sys.argv[5:-1]]
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, width, height)
    cr = cairo.Context(surface)
    cr.set_antialias(cairo.ANTIALIAS_GRAY)
    cr.set_line_width(line_width)
    cr.set_source_rgba(((colour >> 16) & 255) / 255, ((colour >> 8) & 255) / 255, (colour & 255) / 255, 1.0)
    cr.move_to(*points[0])
    for p in points[1:]:
        cr.line_to(*p)
    cr.stroke()
    surface.flush()
    stride = surface.get_stride()
    data = surface.get_data()
    words = [straight(struct.unpack_from("<I", data, y * stride + 4 * x)[0])
             for y in range(height) for x in range(width)]
    with open(sys.argv[-1], "wb") as f:
        f.write(struct.pack("<%dI" % len(words), *words))


if __name__ == "__main__":
    main()
