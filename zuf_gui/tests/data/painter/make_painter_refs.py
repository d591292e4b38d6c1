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


# ---- Image scenes. Source pictures come from one formula shared with the
# tests (ImgSource), so the references depend on nothing the painter made.
KEY = 0x00FF00FF


def img_source(seed, w, h, mode):
    """Pixel rows of a w x h picture. mode "opaque": alpha 255; "mixed":
    alpha cycling through 255, 255, 255, 128, 0, 255, 64, 255; "keyed":
    mixed, with 0x00FF00FF, 0x80FF00FF and 0xFFFF00FF sprinkled in."""
    alphas = (255, 255, 255, 128, 0, 255, 64, 255)
    rows = []
    for y in range(h):
        row = []
        for x in range(w):
            r = (seed * 40 + x * 23) & 255
            g = (y * 31 + seed * 7) & 255
            b = (x * y * 5 + 60) & 255
            a = 255 if mode == "opaque" else alphas[(x + 2 * y) % 8]
            p = (a << 24) | (r << 16) | (g << 8) | b
            if mode == "keyed":
                k = (x * 3 + y) % 7
                p = {0: 0x00FF00FF, 3: 0x80FF00FF, 5: 0xFFFF00FF}.get(k, p)
            row.append(p)
        rows.append(row)
    return rows


def img_background():
    """Opaque checks, with the first six columns left transparent."""
    canvas = new_canvas()
    for y in range(H):
        for x in range(6, W):
            canvas[y][x] = 0xFF204060 if (x // 6 + y // 5) % 2 else 0xFFE0C0A0
    return canvas


def put_raw(canvas, rects, ax, ay, p):
    if 0 <= ax < W and 0 <= ay < H and in_rects(rects, ax, ay):
        canvas[ay][ax] = p


def put_blended(canvas, rects, ax, ay, p):
    if 0 <= ax < W and 0 <= ay < H and in_rects(rects, ax, ay):
        blended_point(canvas, ax, ay, p & 0xFFFFFF, p >> 24)


def copy_block(canvas, rects, ox, oy, x, y, src, key):
    """The block form: unkeyed pixels copied as they are; keyed blocks blend
    every pixel whose low 24 bits differ from the key."""
    for row, line in enumerate(src):
        for col, p in enumerate(line):
            ax, ay = x + col + ox, y + row + oy
            if key == 0:
                put_raw(canvas, rects, ax, ay, p)
            elif (p ^ key) & 0xFFFFFF:
                put_blended(canvas, rects, ax, ay, p)


def copy_alpha(canvas, rects, ox, oy, x, y, src, key):
    """An alpha picture: every pixel (not matching the key) blended with its
    own alpha; opaque ones are thereby copied."""
    for row, line in enumerate(src):
        for col, p in enumerate(line):
            if key == 0 or (p ^ key) & 0xFFFFFF:
                put_blended(canvas, rects, x + col + ox, y + row + oy, p)


def part(src, l, t, r, b):
    return [line[l:r] for line in src[t:b]]


def scene_img_copy_block():
    canvas = img_background()
    rects = [(0, 0, 20, 40), (22, 0, 48, 40)]
    copy_block(canvas, rects, 2, 1, 3, 2, img_source(1, 12, 9, "mixed"), 0)
    copy_block(canvas, rects, 2, 1, 16, 2, img_source(2, 12, 9, "keyed"), KEY)
    copy_block(canvas, rects, 2, 1, 3, 20, img_source(3, 30, 8, "opaque"), 0)
    return canvas


def scene_img_copy_alpha():
    canvas = img_background()
    rects = [(0, 0, 12, 40), (12, 0, 48, 20), (14, 20, 48, 40)]
    copy_alpha(canvas, rects, 1, 2, 4, 3, img_source(4, 14, 9, "mixed"), 0)
    copy_alpha(canvas, rects, 1, 2, 24, 14, img_source(5, 14, 9, "keyed"), KEY)
    copy_alpha(canvas, rects, 1, 2, 2, 26, img_source(6, 40, 6, "opaque"), 0)
    return canvas


def scene_img_copy_part():
    canvas = img_background()
    rects = [(0, 0, 24, 40), (26, 0, 48, 40)]
    copy_alpha(canvas, rects, 1, 1, 5, 4, part(img_source(7, 12, 9, "mixed"), 2, 1, 9, 7), 0)
    copy_block(canvas, rects, 1, 1, 20, 10, part(img_source(8, 14, 10, "mixed"), 3, 2, 12, 8), 0)
    return canvas


def nearest(src, sl, st, sw, sh, dw, dh):
    """Destination (i, j) takes source (st + i * sh // dh, sl + j * sw // dw)."""
    return [[src[st + i * sh // dh][sl + j * sw // dw] for j in range(dw)] for i in range(dh)]


def fill_scaled(canvas, rects, ox, oy, dst, src_img, src, key=None):
    dl, dt, dr, db = dst
    sl, st, sr, sb = src
    scaled = nearest(src_img, sl, st, sr - sl, sb - st, dr - dl, db - dt)
    for i, line in enumerate(scaled):
        for j, p in enumerate(line):
            if key is not None and p == key:
                continue
            put_raw(canvas, rects, dl + j + ox, dt + i + oy, opaque(p))


def scene_img_fill_scaled():
    canvas = img_background()
    rects = [(0, 0, 30, 40), (32, 0, 48, 40)]
    fill_scaled(canvas, rects, 2, 2, (0, 0, 4, 4), img_source(9, 2, 2, "mixed"), (0, 0, 2, 2))
    fill_scaled(canvas, rects, 2, 2, (8, 3, 40, 20), img_source(10, 10, 8, "mixed"), (1, 1, 8, 7))
    fill_scaled(canvas, rects, 2, 2, (8, 22, 40, 38), img_source(11, 10, 8, "keyed"), (0, 0, 10, 8),
                0xFFFF00FF)
    fill_scaled(canvas, rects, 2, 2, (0, 30, 5, 34), img_source(12, 12, 9, "opaque"), (0, 0, 12, 9))
    return canvas


def scene_img_stretch_blt():
    canvas = img_background()
    for (seed, w, h, src, dst) in ((13, 10, 8, (1, 1, 9, 7), (3, 4, 40, 30)),
                                   (14, 20, 16, (0, 0, 20, 16), (30, 30, 40, 38))):
        sl, st, sr, sb = src
        dl, dt, dr, db = dst
        scaled = nearest(img_source(seed, w, h, "mixed"), sl, st, sr - sl, sb - st, dr - dl, db - dt)
        for i, line in enumerate(scaled):
            for j, p in enumerate(line):
                canvas[dt + i][dl + j] = p
    return canvas


def tile(canvas, rects, ox, oy, rect, src, alpha):
    """The picture repeated from the rectangle's top-left corner."""
    l, t, r, b = rect
    h, w = len(src), len(src[0])
    for y in range(t, b):
        for x in range(l, r):
            p = src[(y - t) % h][(x - l) % w]
            (put_blended if alpha else put_raw)(canvas, rects, x + ox, y + oy, p)


def scene_img_fanning():
    canvas = img_background()
    rects = [(0, 0, W, H)]
    tile(canvas, rects, 3, 2, (0, 0, 25, 15), img_source(15, 10, 10, "mixed"), True)
    tile(canvas, rects, 3, 2, (5, 20, 40, 38), img_source(16, 7, 6, "mixed"), False)
    return canvas


NINE_MOVES = ((0, 0, 0, 0), (1, 0, 1, 0), (0, 1, 0, 1), (1, 1, 1, 1), (0, 0, 1, 0),
              (0, 0, 0, 1), (1, 0, 1, 1), (0, 1, 1, 1), (0, 0, 1, 1))


def nine_grid(src, tw, th, valid, bands, alpha):
    """The nine-grid stretch of a picture to tw x th: corners keep their
    size, edges stretch along one axis, the centre along both. An alpha
    picture keeps its layout, each cell moved or grown by the size change;
    an opaque one is laid out from (0, 0). Cells are clipped to the picture
    and the target; what no cell covers stays 0."""
    h, w = len(src), len(src[0])
    x, y, ex, ey = valid
    L, R, T, B = bands
    cells = [(x, y, x + L, y + T), (ex - R, y, ex, y + T), (x, ey - B, x + L, ey), (ex - R, ey - B, ex, ey),
             (x + L, y, ex - R, y + T), (x, y + T, x + L, ey - B), (ex - R, y + T, ex, ey - B),
             (x + L, ey - B, ex - R, ey), (x + L, y + T, ex - R, ey - B)]
    if alpha:
        dx, dy = tw - w, th - h
        targets = [(l + m[0] * dx, t + m[1] * dy, r + m[2] * dx, b + m[3] * dy)
                   for (l, t, r, b), m in zip(cells, NINE_MOVES)]
    else:
        targets = [(0, 0, L, T), (tw - R, 0, tw, T), (0, th - B, L, th), (tw - R, th - B, tw, th),
                   (L, 0, tw - R, T), (0, T, L, th - B), (tw - R, T, tw, th - B), (L, th - B, tw - R, th),
                   (L, T, tw - R, th - B)]
    out = [[0] * tw for _ in range(th)]

    def clip(r, cw, ch):
        l, t, rr, b = max(r[0], 0), max(r[1], 0), min(r[2], cw), min(r[3], ch)
        return (l, t, rr, b) if l < rr and t < b else None

    for cell, target in zip(cells, targets):
        s, d = clip(cell, w, h), clip(target, tw, th)
        if s is None or d is None:
            continue
        scaled = nearest(src, s[0], s[1], s[2] - s[0], s[3] - s[1], d[2] - d[0], d[3] - d[1])
        for i, line in enumerate(scaled):
            out[d[1] + i][d[0]:d[0] + len(line)] = line
    return out


def scene_img_paint_nine():
    canvas = img_background()
    rects = [(0, 0, W, H)]
    nine = nine_grid(img_source(17, 12, 10, "mixed"), 40, 20, (1, 1, 11, 9), (3, 2, 2, 3), True)
    copy_alpha(canvas, rects, 1, 1, 4, 3, nine, 0)
    flat = nine_grid(img_source(18, 12, 10, "opaque"), 30, 12, (0, 0, 12, 10), (4, 3, 2, 3), False)
    copy_block(canvas, rects, 1, 1, 8, 25, flat, 0)
    # The bands of this one do not fit its used part: scaled whole.
    whole = nearest(img_source(19, 8, 6, "mixed"), 0, 0, 8, 6, 7, 9)
    copy_alpha(canvas, rects, 1, 1, 40, 26, whole, 0)
    # A 1 x 1 picture fills the target at the painter's origin.
    tile(canvas, rects, 1, 1, (0, 0, 3, 2), img_source(20, 1, 1, "opaque"), True)
    return canvas


SCENES = {
    "clipped_fills": scene_clipped_fills,
    "bias_lines": scene_bias_lines,
    "gradients": scene_gradients,
    "translucent": scene_translucent,
    "img_copy_block": scene_img_copy_block,
    "img_copy_alpha": scene_img_copy_alpha,
    "img_copy_part": scene_img_copy_part,
    "img_fill_scaled": scene_img_fill_scaled,
    "img_stretch_blt": scene_img_stretch_blt,
    "img_fanning": scene_img_fanning,
    "img_paint_nine": scene_img_paint_nine,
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
