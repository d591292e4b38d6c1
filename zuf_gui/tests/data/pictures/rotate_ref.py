#!/usr/bin/python3
"""Reference of a picture turned about the centre of a square canvas, with
cairo from Python: the canvas starts transparent, the picture (straight
alpha, premultiplied for cairo) is placed centred and turned by the angle
about the canvas centre, without antialiasing of the edges. The result is
turned back into straight alpha, each channel rounded to the nearest value;
pixels the drawing leaves at 0 stay 0.

Usage: rotate_ref.py <side> <picture.argb> <pw> <ph> <angle> <out.argb>
"""

import os
import struct
import sys

import cairo

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from straight_alpha import premultiplied, straight  # noqa: E402


def main():
    side = int(sys.argv[1])
    pw, ph = int(sys.argv[3]), int(sys.argv[4])
    angle = float(sys.argv[5])
    with open(sys.argv[2], "rb") as f:
        words = struct.unpack("<%dI" % (pw * ph), f.read())
    image = cairo.ImageSurface(cairo.FORMAT_ARGB32, pw, ph)
    stride = image.get_stride()
    data = image.get_data()
    for y in range(ph):
        for x in range(pw):
            struct.pack_into("<I", data, y * stride + 4 * x, premultiplied(words[y * pw + x]))
    image.mark_dirty()
    canvas = cairo.ImageSurface(cairo.FORMAT_ARGB32, side, side)
    cr = cairo.Context(canvas)
    cr.set_antialias(cairo.ANTIALIAS_NONE)
    half = side // 2
    cr.translate(half, half)
    cr.rotate(angle)
    cr.translate(-half, -half)
    cr.translate((side - pw) // 2, (side - ph) // 2)
    cr.set_source_surface(image, 0, 0)
    cr.rectangle(0, 0, pw, ph)
    cr.fill()
    canvas.flush()
    cstride = canvas.get_stride()
    cdata = canvas.get_data()
    out = []
    for y in range(side):
        for x in range(side):
            out.append(straight(struct.unpack_from("<I", cdata, y * cstride + 4 * x)[0]))
    with open(sys.argv[6], "wb") as f:
        f.write(struct.pack("<%dI" % len(out), *out))


if __name__ == "__main__":
    main()
