#!/usr/bin/python3
"""Reference renders of the painter's primitive scenes, drawn with Pillow
from the scenes' descriptions alone (not from the C++ code).

Each scene is a W x H picture of 0xAARRGGBB words with straight alpha.
Written per scene: <name>.argb (the words, little-endian, rows top-down)
and <name>.png (the same pixels as RGBA, for eyes).

Usage: make_painter_refs.py [output folder]   (default: this folder)
       make_painter_refs.py --png <in.argb> <out.png> <width> <height>
         (turns a raw picture into a PNG, for the tests' mismatch reports)
"""

import os
import struct
import sys

import numpy as np
from PIL import Image, ImageDraw

W, H = 48, 40


def new_canvas(fill=0):
    return [[fill] * W for _ in range(H)]


def in_rects(rects, x, y):
    return any(l <= x < r and t <= y < b for (l, t, r, b) in rects)


def opaque(colour):
    return 0 if colour == 0 else (colour | 0xFF000000)


def layer_draw(canvas, rects, paint):
    """Runs paint(draw) on a Pillow layer and copies the pixels it touched
    that lie in the clip rectangles onto the canvas."""
    layer = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    touched = Image.new("L", (W, H), 0)
    paint(ImageDraw.Draw(layer), ImageDraw.Draw(touched))
    for y in range(H):
        for x in range(W):
            if touched.getpixel((x, y)) and in_rects(rects, x, y):
                r, g, b, a = layer.getpixel((x, y))
                canvas[y][x] = (a << 24) | (r << 16) | (g << 8) | b


def rgba(colour):
    return ((colour >> 16) & 255, (colour >> 8) & 255, colour & 255, colour >> 24)


def blend(colour, background, alpha):
    """The framework's rule for a colour laid over a background pixel."""
    if alpha == 0:
        return 0
    if alpha >= 255:
        return (colour & 0xFFFFFF) | (alpha << 24)
    beta = background >> 24
    f = 256 * alpha + (256 - alpha) * beta
    out = ((f >> 8) & 255) << 24
    for shift in (0, 8, 16):
        c = (colour >> shift) & 255
        k = (background >> shift) & 255
        out |= (((256 * alpha * c + (256 - alpha) * beta * k) // f) & 255) << shift
    return out


def blended_point(canvas, x, y, colour, lightness):
    """A point of the given coverage over the pixel beneath it."""
    colour |= 0xFF000000
    if lightness <= 0:
        return
    if lightness >= 255:
        canvas[y][x] = colour
        return
    below = canvas[y][x]
    canvas[y][x] = blend(colour, below, lightness) if below else ((colour & 0xFFFFFF) | (lightness << 24))


# Scene: solid fills, spans and an outline through a region of three
# rectangles, with the painter's origin at (3, 4).
def scene_clipped_fills():
    canvas = new_canvas()
    rects = [(2, 2, 20, 30), (26, 2, 46, 30), (2, 32, 46, 38)]
    ox, oy = 3, 4

    def paint(d, t):
        def box(x1, y1, x2, y2, colour):
            d.rectangle([x1 + ox, y1 + oy, x2 + ox, y2 + oy], fill=rgba(colour))
            t.rectangle([x1 + ox, y1 + oy, x2 + ox, y2 + oy], fill=255)

        box(0, 0, 40, 20, 0xFF336699)             # the brush
        box(-3, 24, 60, 24, 0xFFCC0000)           # a span past both sides
        box(10, -4, 10, 40, 0xFFCC0000)           # a column through all
        for (x1, y1, x2, y2) in [(1, 27, 38, 27), (1, 33, 38, 33), (1, 27, 1, 33), (38, 27, 38, 33)]:
            box(x1, y1, x2, y2, 0xFF00AA00)       # the outline

    layer_draw(canvas, rects, paint)
    return canvas


# Scene: sloped lines, both ends included, clipped pixel by pixel to two
# rectangles, origin (1, 1).
def scene_bias_lines():
    canvas = new_canvas()
    rects = [(0, 0, 30, 40), (34, 0, 48, 40)]
    ox, oy = 1, 1
    lines = [((0, 0, 40, 30), 0xFFFF0000), ((45, 2, 2, 37), 0xFF00FF00), ((5, 35, 20, 0), 0xFF0000FF),
             ((10, 10, 11, 38), 0xFFFFFF00), ((0, 20, 46, 21), 0xFF00FFFF), ((3, 3, 8, 8), 0xFFFF00FF)]
    for (x1, y1, x2, y2), colour in lines:
        # Bresenham along the longer axis from its smaller end.
        x1, y1, x2, y2 = x1 + ox, y1 + oy, x2 + ox, y2 + oy
        steep = abs(x2 - x1) < abs(y2 - y1)
        if steep:
            x1, y1, x2, y2 = y1, x1, y2, x2
        if x1 > x2:
            x1, y1, x2, y2 = x2, y2, x1, y1
        dmaj, dmin = x2 - x1, abs(y2 - y1)
        step = 1 if y2 > y1 else -1
        err, y = 2 * dmin - dmaj, y1
        for x in range(x1, x2 + 1):
            px, py = (y, x) if steep else (x, y)
            if in_rects(rects, px, py):
                canvas[py][px] = colour
            if err < 0:
                err += 2 * dmin
            else:
                err += 2 * (dmin - dmaj)
                y += step
    return canvas


# Scene: linear gradients, one across columns and one down rows; channels
# advance in single precision and are truncated, the last line takes the
# end colour exactly.
def scene_gradients():
    canvas = new_canvas()
    img = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    for (x1, y1, x2, y2, c0, c1, vertical) in [(2, 2, 45, 17, 0x102030, 0xF0E0D0, False),
                                               (2, 20, 45, 37, 0xFF0000, 0x0000FF, True)]:
        first, last = (y1, y2) if vertical else (x1, x2)
        ch = [np.float32((c0 >> s) & 255) for s in (16, 8, 0)]
        st = [(np.float32((c1 >> s) & 255) - ch[i]) / np.float32(last - first) for i, s in enumerate((16, 8, 0))]
        colour = c0
        for i in range(first, last + 1):
            if i == last:
                colour = c1
            c = opaque(colour)
            if vertical:
                d.line([(x1, i), (x2, i)], fill=rgba(c))
            else:
                d.line([(i, y1), (i, y2)], fill=rgba(c))
            ch = [np.float32(ch[k] + st[k]) for k in range(3)]
            colour = (int(ch[0]) << 16) | (int(ch[1]) << 8) | int(ch[2])
    for y in range(H):
        for x in range(W):
            r, g, b, a = img.getpixel((x, y))
            canvas[y][x] = (a << 24) | (r << 16) | (g << 8) | b
    return canvas


# Scene: translucent drawing over a background that is transparent on the
# left and opaque stripes on the right: a block of 0x80FF8000, a row of
# points of rising lightness, and the same row with the transparency factor
# 0.5. The clip region leaves out a bite at the top right.
def scene_translucent():
    canvas = new_canvas()
    for y in range(H):
        for x in range(24, W):
            canvas[y][x] = 0xFF204060 if (y // 4) % 2 == 0 else 0xFFE0E0E0
    rects = [(0, 0, 40, 6), (0, 6, 48, 40)]
    for y in range(4, 20):
        for x in range(8, 40):
            if in_rects(rects, x, y):
                blended_point(canvas, x, y, 0xFF8000, 0x80)
    for i in range(46):
        lightness = i * 255 // 45
        if in_rects(rects, i + 1, 26):
            blended_point(canvas, i + 1, 26, 0x0000FF, lightness)
        if in_rects(rects, i + 1, 30):
            blended_point(canvas, i + 1, 30, 0x0000FF, int(lightness * np.float32(0.5)))
    return canvas


SCENES = {
    "clipped_fills": scene_clipped_fills,
    "bias_lines": scene_bias_lines,
    "gradients": scene_gradients,
    "translucent": scene_translucent,
}


def argb_to_png(source, target, width, height):
    with open(source, "rb") as f:
        data = f.read()
    words = struct.unpack("<%dI" % (width * height), data[:4 * width * height])
    img = Image.new("RGBA", (width, height))
    img.putdata([rgba(p) for p in words])
    img.save(target)


def main():
    if len(sys.argv) == 6 and sys.argv[1] == "--png":
        argb_to_png(sys.argv[2], sys.argv[3], int(sys.argv[4]), int(sys.argv[5]))
        return
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    os.makedirs(out, exist_ok=True)
    for name, scene in SCENES.items():
        canvas = scene()
        words = [p for row in canvas for p in row]
        with open(os.path.join(out, name + ".argb"), "wb") as f:
            f.write(struct.pack("<%dI" % len(words), *words))
        img = Image.new("RGBA", (W, H))
        img.putdata([rgba(p) for p in words])
        img.save(os.path.join(out, name + ".png"))


if __name__ == "__main__":
    main()
