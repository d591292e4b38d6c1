#!/usr/bin/python3
"""Writes shapes.expected: the polygons of shapes.svg filled by cairo without
anti-aliasing at twice the size (even-odd), then reduced to 48 x 48 by the
16-point rule (weights 5 10 10 5 on the sampled row, 1 2 2 1 on the row
above, divided by 36; source column j*sw/dw, row i*sh/dh, columns clamped,
the row above clamped to 0). Pixels are little-endian 0xAARRGGBB words."""
import struct
import cairo

W = H = 48
SHAPES = [
    ([(4, 4), (40, 8), (20, 30)], 0xFFFF0000),
    ([(10, 44), (26, 20), (44, 44), (27, 34)], 0xFF00A0FF),
    ([(30, 2), (44, 2), (44, 14), (30, 14)], 0xFF30C030),
]


def main():
    sw, sh = 2 * W, 2 * H
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, sw, sh)
    ctx = cairo.Context(surface)
    ctx.set_antialias(cairo.ANTIALIAS_NONE)
    ctx.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
    for points, colour in SHAPES:
        ctx.set_source_rgba(((colour >> 16) & 255) / 255, ((colour >> 8) & 255) / 255, (colour & 255) / 255,
                            (colour >> 24) / 255)
        ctx.move_to(2 * points[0][0], 2 * points[0][1])
        for x, y in points[1:]:
            ctx.line_to(2 * x, 2 * y)
        ctx.close_path()
        ctx.fill()
    surface.flush()
    data = surface.get_data()
    stride = surface.get_stride()
    src = [[struct.unpack_from("<I", data, y * stride + 4 * x)[0] for x in range(sw)] for y in range(sh)]
    out = bytearray()
    for i in range(H):
        y0 = i * sh // H
        ya = y0 - 1 if y0 > 0 else y0
        for j in range(W):
            x0 = j * sw // W
            px = 0
            for c in range(4):
                def p(row, x):
                    return (src[row][min(max(x, 0), sw - 1)] >> (8 * c)) & 255
                s = (5 * p(y0, x0 - 1) + 10 * p(y0, x0) + 10 * p(y0, x0 + 1) + 5 * p(y0, x0 + 2) +
                     p(ya, x0 - 1) + 2 * p(ya, x0) + 2 * p(ya, x0 + 1) + p(ya, x0 + 2))
                px |= (s // 36) << (8 * c)
            out += struct.pack("<I", px)
    with open("shapes.expected", "wb") as f:
        f.write(out)


main()
