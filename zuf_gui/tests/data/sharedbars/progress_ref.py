#!/usr/bin/python3
"""Reference renders of the page-dot and line progress indicators, drawn
with Pillow from their descriptions alone (not from the C++ code).

Pictures are W x H words of 0xAARRGGBB, little-endian, rows top-down,
starting transparent.

point W H count current margin out_folder
    Writes dot_cur.png (7 x 9) and dot_normal.png (5 x 5), opaque pictures
    with a pattern, and point.argb: a band graded from 0x104468 at the top
    row to 0x062244 at the bottom row; when count > 0 and current >= 0 the
    dots in a row centred across the widget, (W - (normal width + margin) x
    (count - 1) - current width) // 2 from the left, each centred down,
    margin pixels apart; then the bottom row graded from 0x052042 at the
    left to 0x0D4676 at column W // 2 and back to 0x052042 at column W
    (which lies past the picture).
line W H count current line_width active normal background out.argb
    The background; with count > 1 segments of line_width at i x (gap +
    line_width), gap = (W - count x line_width) // (count - 1), nothing more
    when the gap is below 1; with count 1 one segment at (W - line_width)
    // 2; active segments (index below current, or current > 0 for the
    single one) in the active colour. Colours are drawn opaque.
--png in.argb out.png W H
    A raw picture as a PNG, for the tests' mismatch reports.

The gradient rule is the one of the painter's reference script
(painter/make_painter_refs.py): from the first to the last line the
channels advance in single precision by (end - start) / (last - first) and
are truncated, and the last line takes the end colour exactly.
"""

import os
import struct
import sys

import numpy as np
from PIL import Image

BAND_TOP, BAND_BOTTOM = 0x104468, 0x062244
LINE_END, LINE_MIDDLE = 0x052042, 0x0D4676


def gradient(canvas, w, h, x1, y1, x2, y2, c0, c1, vertical):
    """Lines x1..x2 (or rows y1..y2), both ends included, clipped to the
    picture."""
    first, last = (y1, y2) if vertical else (x1, x2)
    ch = [np.float32((c0 >> s) & 255) for s in (16, 8, 0)]
    st = [(np.float32((c1 >> s) & 255) - ch[i]) / np.float32(last - first) for i, s in enumerate((16, 8, 0))]
    colour = c0
    for i in range(first, last + 1):
        if i == last:
            colour = c1
        pixel = 0xFF000000 | colour
        if vertical:
            for x in range(max(x1, 0), min(x2, w - 1) + 1):
                if 0 <= i < h:
                    canvas[i][x] = pixel
        else:
            for y in range(max(y1, 0), min(y2, h - 1) + 1):
                if 0 <= i < w:
                    canvas[y][i] = pixel
        ch = [np.float32(ch[k] + st[k]) for k in range(3)]
        colour = (int(ch[0]) << 16) | (int(ch[1]) << 8) | int(ch[2])


def dot(w, h, base):
    img = Image.new("RGB", (w, h))
    for y in range(h):
        for x in range(w):
            img.putpixel((x, y), ((base + 13 * x) & 255, (base * 2 + 29 * y) & 255, (base + 7 * (x + y)) & 255))
    return img


def point(w, h, count, current, margin, folder):
    cur, normal = dot(7, 9, 200), dot(5, 5, 40)
    cur.save(os.path.join(folder, "dot_cur.png"))
    normal.save(os.path.join(folder, "dot_normal.png"))
    canvas = [[0] * w for _ in range(h)]
    gradient(canvas, w, h, 0, 0, w - 1, h - 1, BAND_TOP, BAND_BOTTOM, True)
    if count > 0 and current >= 0:
        x = (w - (normal.width + margin) * (count - 1) - cur.width) // 2
        for i in range(count):
            img = cur if i == current else normal
            top = (h - img.height) // 2
            for yy in range(img.height):
                for xx in range(img.width):
                    px, py = x + xx, top + yy
                    if 0 <= px < w and 0 <= py < h:
                        r, g, b = img.getpixel((xx, yy))
                        canvas[py][px] = 0xFF000000 | (r << 16) | (g << 8) | b
            x += img.width + margin
    gradient(canvas, w, h, 0, h - 1, w // 2, h, LINE_END, LINE_MIDDLE, False)
    gradient(canvas, w, h, w // 2, h - 1, w, h, LINE_MIDDLE, LINE_END, False)
    write(canvas, os.path.join(folder, "point.argb"))


def line(w, h, count, current, line_width, active, normal, background, out):
    canvas = [[0xFF000000 | background] * w for _ in range(h)]

    def segment(x, colour):
        for y in range(h):
            for xx in range(x, x + line_width):
                if 0 <= xx < w:
                    canvas[y][xx] = 0xFF000000 | colour

    if count > 1:
        gap = (w - count * line_width) // (count - 1)
        if gap >= 1:
            for i in range(count):
                segment(i * (gap + line_width), active if i < current else normal)
    elif count == 1:
        segment((w - line_width) // 2, active if current > 0 else normal)
    write(canvas, out)


def write(canvas, path):
    with open(path, "wb") as f:
        f.write(struct.pack("<%dI" % sum(len(r) for r in canvas), *[p for row in canvas for p in row]))


def to_png(source, target, w, h):
    with open(source, "rb") as f:
        words = struct.unpack("<%dI" % (w * h), f.read()[:4 * w * h])
    img = Image.new("RGBA", (w, h))
    img.putdata([((p >> 16) & 255, (p >> 8) & 255, p & 255, p >> 24) for p in words])
    img.save(target)


def main():
    args = sys.argv[1:]
    if args[0] == "--png":
        to_png(args[1], args[2], int(args[3]), int(args[4]))
    elif args[0] == "point":
        point(*[int(a) for a in args[1:6]], args[6])
    elif args[0] == "line":
        line(*[int(a, 0) for a in args[1:9]], args[9])
    else:
        sys.exit("unknown scene " + args[0])


if __name__ == "__main__":
    main()
