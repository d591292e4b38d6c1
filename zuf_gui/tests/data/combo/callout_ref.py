"""The tiled callout box composed with Pillow from the same skin PNGs.

  callout_ref.py <icon folder> <W> <H> <orientation 0-3> <offset> <out.argb>

The arrow stands on its edge, the body is tiled with the fill from its
top-left corner, the corners sit in the body's corners and the edges are
tiled between them, the arrow's edge leaving a gap where the arrow meets it.
"""

import os
import sys

from PIL import Image

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import argb_pictures  # noqa: E402


def tile(canvas, img, l, t, r, b):
    if r <= l or b <= t:
        return
    w, h = img.size
    for y in range(t, b, h):
        for x in range(l, r, w):
            piece = img.crop((0, 0, min(w, r - x), min(h, b - y)))
            canvas.alpha_composite(piece, (x, y))


def main(argv):
    if argb_pictures.png_command(argv):
        return 0
    if len(argv) != 7:
        sys.stderr.write(__doc__)
        return 2
    folder, W, H, o, offset, out = argv[1], int(argv[2]), int(argv[3]), int(argv[4]), int(argv[5]), argv[6]

    def load(name):
        return Image.open(os.path.join(folder, name + ".png")).convert("RGBA")

    arrow = load("pop_arrow_" + ["Left", "Right", "Up", "Down"][o])
    aw, ah = arrow.size
    canvas = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    if o == 0:
        at, body = (0, offset - ah // 2), (aw, 0, W, H)
    elif o == 1:
        at, body = (W - aw, offset - ah // 2), (0, 0, W - aw, H)
    elif o == 2:
        at, body = (offset - aw // 2, 0), (0, ah, W, H)
    else:
        at, body = (offset - aw // 2, H - ah), (0, 0, W, H - ah)
    canvas.alpha_composite(arrow, at)
    l, t, r, b = body
    tile(canvas, load("pop_fill"), l, t, r, b)
    lt, rt, lb, rb = (load(n) for n in ("pop_lt", "pop_rt", "pop_lb", "pop_rb"))
    v, e = load("pop_arrow_Vertical"), load("pop_arrow_Horizontal")
    canvas.alpha_composite(lt, (l, t))
    canvas.alpha_composite(rt, (r - rt.width, t))
    canvas.alpha_composite(lb, (l, b - lb.height))
    canvas.alpha_composite(rb, (r - rb.width, b - rb.height))

    def vertical(x1, x2, start, end, gap):
        if gap:
            stop = offset + t - ah // 2
            tile(canvas, v, x1, start, x2, min(stop, end))
            tile(canvas, v, x1, max(stop + ah, start), x2, end)
        else:
            tile(canvas, v, x1, start, x2, end)

    def horizontal(y1, y2, start, end, gap):
        if gap:
            stop = offset + l - aw // 2
            tile(canvas, e, start, y1, min(stop, end), y2)
            tile(canvas, e, max(stop + aw, start), y1, end, y2)
        else:
            tile(canvas, e, start, y1, end, y2)

    vertical(l, l + v.width, t + lt.height, b - lb.height, o == 0)
    vertical(r - v.width, r, t + rt.height, b - rb.height, o == 1)
    horizontal(t, t + e.height, l + lt.width, r - rt.width, o == 2)
    horizontal(b - e.height, b, l + lb.width, r - rb.width, o == 3)
    words = []
    for (R, G, B, A) in canvas.getdata():
        words.append((A << 24) | (R << 16) | (G << 8) | B)
    argb_pictures.write_argb(out, words)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
