#!/usr/bin/python3
"""Reference pictures for nine-grid stretching and rotate-and-zoom, made
from the descriptions of the two operations alone.

Nine grids: the source and destination grid rectangles are laid out from the
image information, each grid is cut to its own picture, and every grid with
area in both is resized by nearest-neighbour sampling (destination row i
takes source row top + i * source height // destination height, column j
likewise). Pixels no grid reaches keep the target's starting value 0.

Rotate and zoom: cairo draws the picture (premultiplied from straight alpha)
with its top-left corner on the centre of a cleared canvas as large as
the one of the drawing under test, turned by
the angle (degrees * 3.14159265 / 180) and then scaled, both about that
corner, with grey anti-aliasing; the canvas goes back to straight alpha and
is cropped to the pixels that are not 0. The crop's position relative to
the centre goes into <name>.pos as "x y".

Written: src_*.argb (inputs), <case>.argb and <case>.png for every case.
Pictures are 0xAARRGGBB words, little-endian, rows top-down.

Usage: make_skinzoom_refs.py [output folder]   (default: this folder)
       make_skinzoom_refs.py --png <in.argb> <out.png> <width> <height>
"""

import math
import os
import struct
import sys

import cairo
from PIL import Image

# The painter's reference script holds the conversions between straight and
# premultiplied alpha (each channel rounded to the nearest value).
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "painter"))
from render_path_ref import premultiplied, straight  # noqa: E402

OPAQUE, ALPHA = 0, 1


def opaque_source(w, h):
    return [[0xFF000000 | (((x * 8) & 255) << 16) | (((y * 12) & 255) << 8) | (((x + y) * 5) & 255)
             for x in range(w)] for y in range(h)]


def alpha_source(w, h):
    return [[((0x40 + (x * 5 + y * 3) % 0xC0) << 24) | (((x * 9) & 255) << 16) | (((y * 13) & 255) << 8)
             | (((x * y) * 3) & 255) for x in range(w)] for y in range(h)]


SOURCES = {
    "src_opaque_30x20": opaque_source(30, 20),
    "src_alpha_30x20": alpha_source(30, 20),
    "src_opaque_40x30": opaque_source(40, 30),
    "src_alpha_40x30": alpha_source(40, 30),
}

# name, source, format, region (x, y, right, bottom), borders (L, R, T, B),
# target size
GRID_CASES = [
    ("grid_stretch_100x20", "src_opaque_30x20", OPAQUE, (0, 0, 30, 20), (5, 5, 5, 5), (100, 20)),
    ("grid_stretch_both", "src_opaque_30x20", OPAQUE, (0, 0, 30, 20), (4, 6, 3, 7), (77, 45)),
    ("grid_shrink", "src_opaque_30x20", OPAQUE, (0, 0, 30, 20), (4, 4, 3, 3), (20, 12)),
    ("grid_no_centre", "src_opaque_30x20", OPAQUE, (0, 0, 30, 20), (15, 15, 10, 10), (60, 40)),
    ("grid_region", "src_opaque_40x30", OPAQUE, (4, 3, 36, 27), (6, 6, 5, 5), (80, 50)),
    ("grid_region_same_size", "src_opaque_40x30", OPAQUE, (4, 3, 36, 27), (6, 6, 5, 5), (40, 30)),
    ("grid_alpha_moved", "src_alpha_30x20", ALPHA, (0, 0, 30, 20), (5, 5, 5, 5), (50, 30)),
    ("grid_alpha_region_moved", "src_alpha_40x30", ALPHA, (2, 1, 38, 29), (7, 5, 4, 6), (64, 41)),
    ("grid_alpha_smaller", "src_alpha_30x20", ALPHA, (0, 0, 30, 20), (5, 5, 5, 5), (24, 16)),
    ("grid_record_too_large", "src_opaque_30x20", OPAQUE, (-5, -4, 60, 50), (40, 12, 30, 9), (90, 70)),
    ("grid_borders_too_wide", "src_alpha_30x20", ALPHA, (0, 0, 30, 20), (50, 45, 25, -3), (70, 35)),
]

# name, source, angle in degrees, zoom x, zoom y
ROTATE_CASES = [
    ("rotate_30_zoom15_opaque", "src_opaque_40x30", 30.0, 1.5, 1.5),
    ("rotate_30_zoom15_alpha", "src_alpha_40x30", 30.0, 1.5, 1.5),
    ("rotate_0_zoom1_alpha", "src_alpha_30x20", 0.0, 1.0, 1.0),
    ("rotate_minus120_zoom_2x05", "src_opaque_30x20", -120.0, 2.0, 0.5),
]


def grids(w_src, h_src, fmt, region, borders, size):
    x, y, w, h = region
    L, R, T, B = borders
    dw, dh = size
    src = [(x, y, x + L, y + T), (w - R, y, w, y + T), (x, h - B, x + L, h), (w - R, h - B, w, h),
           (x + L, y, w - R, y + T), (x, y + T, x + L, h - B), (w - R, y + T, w, h - B),
           (x + L, h - B, w - R, h), (x + L, y + T, w - R, h - B)]
    if fmt == ALPHA:
        dx, dy = dw - w_src, dh - h_src
        moves = [(0, 0, 0, 0), (1, 0, 1, 0), (0, 1, 0, 1), (1, 1, 1, 1), (0, 0, 1, 0), (0, 0, 0, 1),
                 (1, 0, 1, 1), (0, 1, 1, 1), (0, 0, 1, 1)]
        dst = [(l + a * dx, t + b * dy, r + c * dx, bt + d * dy)
               for (l, t, r, bt), (a, b, c, d) in zip(src, moves)]
    else:
        dst = [(0, 0, L, T), (dw - R, 0, dw, T), (0, dh - B, L, dh), (dw - R, dh - B, dw, dh),
               (L, 0, dw - R, T), (0, T, L, dh - B), (dw - R, T, dw, dh - B), (L, dh - B, dw - R, dh),
               (L, T, dw - R, dh - B)]
    return src, dst


def clip(rect, w, h):
    l, t, r, b = max(rect[0], 0), max(rect[1], 0), min(rect[2], w), min(rect[3], h)
    return (l, t, r, b) if l < r and t < b else None


def nine_grid(case):
    _, source, fmt, region, borders, (dw, dh) = case
    pixels = SOURCES[source]
    sh, sw = len(pixels), len(pixels[0])
    out = [[0] * dw for _ in range(dh)]
    for s, d in zip(*grids(sw, sh, fmt, region, borders, (dw, dh))):
        s, d = clip(s, sw, sh), clip(d, dw, dh)
        if s is None or d is None:
            continue
        gw, gh = s[2] - s[0], s[3] - s[1]
        ow, oh = d[2] - d[0], d[3] - d[1]
        for i in range(oh):
            for j in range(ow):
                out[d[1] + i][d[0] + j] = pixels[s[1] + i * gh // oh][s[0] + j * gw // ow]
    return out


def rotate_zoom(case):
    _, source, angle, zx, zy = case
    pixels = SOURCES[source]
    sh, sw = len(pixels), len(pixels[0])
    src = cairo.ImageSurface(cairo.FORMAT_ARGB32, sw, sh)
    stride = src.get_stride()
    data = src.get_data()
    for y in range(sh):
        for x in range(sw):
            struct.pack_into("<I", data, y * stride + 4 * x, premultiplied(pixels[y][x]))
    src.mark_dirty()

    # The canvas of the drawing under test: its half side holds the zoomed
    # diagonal with two pixels to spare. Its size matters: pixman's
    # fixed-point steps through the pattern start from the canvas origin.
    side = int(max(2.0 * sw * zx, 2.0 * sh * zy, 2.0 * (math.ceil(max(zx, zy) * math.hypot(sw, sh)) + 2.0)))
    canvas = cairo.ImageSurface(cairo.FORMAT_ARGB32, side, side)
    ctx = cairo.Context(canvas)
    ctx.set_antialias(cairo.ANTIALIAS_GRAY)
    c = side // 2
    ctx.translate(c, c)
    if abs(zx - 1) > 1e-10 or abs(zy - 1) > 1e-10:
        ctx.scale(zx, zy)
    if abs(angle) > 1e-10:
        ctx.rotate(angle * 3.14159265 / 180)
    ctx.rectangle(0, 0, sw, sh)
    ctx.set_source_surface(src, 0, 0)
    ctx.fill()
    canvas.flush()
    cstride = canvas.get_stride()
    cdata = canvas.get_data()
    words = [[straight(struct.unpack_from("<I", cdata, y * cstride + 4 * x)[0]) for x in range(side)]
             for y in range(side)]
    covered = [(x, y) for y in range(side) for x in range(side) if words[y][x]]
    left, right = min(p[0] for p in covered), max(p[0] for p in covered) + 1
    top, bottom = min(p[1] for p in covered), max(p[1] for p in covered) + 1
    crop = [row[left:right] for row in words[top:bottom]]
    return crop, (left - c, top - c)


def write_argb(path, rows):
    with open(path, "wb") as f:
        for row in rows:
            f.write(struct.pack("<%dI" % len(row), *row))


def write_png(path, rows):
    h, w = len(rows), len(rows[0]) if rows else 0
    img = Image.new("RGBA", (w, h))
    img.putdata([((c >> 16) & 255, (c >> 8) & 255, c & 255, c >> 24) for row in rows for c in row])
    img.save(path)


def argb_to_png(src, dst, w, h):
    with open(src, "rb") as f:
        words = struct.unpack("<%dI" % (w * h), f.read(4 * w * h))
    write_png(dst, [list(words[y * w:(y + 1) * w]) for y in range(h)])


def main():
    if len(sys.argv) == 6 and sys.argv[1] == "--png":
        argb_to_png(sys.argv[2], sys.argv[3], int(sys.argv[4]), int(sys.argv[5]))
        return
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    for name, rows in SOURCES.items():
        write_argb(os.path.join(out, name + ".argb"), rows)
    for case in GRID_CASES:
        rows = nine_grid(case)
        write_argb(os.path.join(out, case[0] + ".argb"), rows)
        write_png(os.path.join(out, case[0] + ".png"), rows)
    for case in ROTATE_CASES:
        rows, (x, y) = rotate_zoom(case)
        write_argb(os.path.join(out, case[0] + ".argb"), rows)
        write_png(os.path.join(out, case[0] + ".png"), rows)
        with open(os.path.join(out, case[0] + ".pos"), "w") as f:
            f.write("%d %d %d %d\n" % (x, y, len(rows[0]), len(rows)))


if __name__ == "__main__":
    main()
