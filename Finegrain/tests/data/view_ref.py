#!/usr/bin/python3
"""The image view's picture in numpy: two patterned images in one of the five
arrangements with the outline lines and depth ticks drawn over them, at one
scene pixel per image pixel, from the arrangement table and Qt's aliased
fill rule alone.

  view_ref.py LISTS.json OUT_FOLDER

LISTS.json holds "bSize" and "cSize" ([w, h] of the tissue and the contrast
image), "markWidth" (the outline pen width), "layouts" (the arrangements to
draw), "lines" (per layer, [x1, y1, x2, y2] each, in the side-by-side
coordinates) and "ticks" (per layer, [length, pen, x, y, value, label]).

Writes b.raw and c.raw (the two images, 32-bit 0xAARRGGBB words, alpha
0xFF), and for each arrangement N: view_N.raw (the scene rectangle's
pixels) and labels_N.txt (one line per tick label, "text x y side": the
tick's end the label sits against, in the rectangle's pixels, side "left"
or "right"). Prints "N x y w h" per arrangement: the scene rectangle.

Qt's aliased fill covers the pixels whose top-left corner lies inside the
shape, edges closed at the top and left and open at the bottom and right; a
cosmetic pen (width 0) sets one pixel per step, both end points included.
Only horizontal and vertical lines are drawn here.
"""
import json
import math
import os
import sys

import numpy as np


def pattern(w, h, seed):
    """An image no two neighbouring pixels of which are alike."""
    y, x = np.mgrid[0:h, 0:w].astype(np.uint32)
    r = (x * 7 + seed) & 0xFF
    g = (y * 5 + seed * 3) & 0xFF
    b = ((x ^ y) * 3 + seed * 11) & 0xFF
    return (0xFF000000 | (r << 16) | (g << 8) | b).astype(np.uint32)


def place(layout, wb, hb, wc, hc):
    """Tissue and contrast positions, overlay moves per layer, the tissue
    layer shown, the scene rectangle: the arrangement table."""
    table = {
        1: ((0, 0), (wb, 0), (0, 0), (0, 0), True, (0, 0, wb + wc, hb)),
        2: ((0, 0), (0, hb), (0, 0), (-wb, hb), True, (0, 0, wb, hb + hc)),
        3: ((wc, 0), (0, 0), (wb, 0), (-wb, 0), True, (0, 0, wb + wc, hc)),
        4: ((0, hc), (0, 0), (0, hc), (-wb, 0), True, (0, 0, wc, hb + hc)),
        5: ((0, 0), (wb, 0), (0, 0), (0, 0), False, (wb, 0, wc, hc)),
    }
    b_at, c_at, b_move, c_move, b_shown, rect = table[layout]
    return b_at, c_at, (b_move, c_move), b_shown, rect


def fill(canvas, rect, x0, x1, y0, y1, colour):
    """Covers the pixels whose corner lies in [x0, x1) x [y0, y1), scene
    coordinates, clipped to the canvas."""
    rx, ry = rect[0], rect[1]
    cols = [c for c in range(math.ceil(x0), math.ceil(x1))]
    rows = [r for r in range(math.ceil(y0), math.ceil(y1))]
    for r in rows:
        for c in cols:
            py, px = r - ry, c - rx
            if 0 <= py < canvas.shape[0] and 0 <= px < canvas.shape[1]:
                canvas[py, px] = colour


def stroke(canvas, rect, x1, y1, x2, y2, width, colour):
    if x1 != x2 and y1 != y2:
        raise ValueError("only horizontal and vertical lines")
    if width == 0:
        # Cosmetic: one pixel per step, both ends set.
        fill(canvas, rect, min(x1, x2), max(x1, x2) + 1, min(y1, y2), max(y1, y2) + 1, colour)
        return
    half = width / 2.0
    # Square caps reach half the width past both ends.
    fill(canvas, rect, min(x1, x2) - half, max(x1, x2) + half, min(y1, y2) - half, max(y1, y2) + half, colour)


def label_text(value):
    if math.fmod(value, 1.0) == 0.0:
        return str(int(value))
    return "%.1f" % value


def main(argv):
    lists = json.load(open(argv[1]))
    out = argv[2]
    os.makedirs(out, exist_ok=True)
    wb, hb = lists["bSize"]
    wc, hc = lists["cSize"]
    b = pattern(wb, hb, 1)
    c = pattern(wc, hc, 90)
    b.tofile(os.path.join(out, "b.raw"))
    c.tofile(os.path.join(out, "c.raw"))
    white = np.uint32(0xFFFFFFFF)
    for layout in lists["layouts"]:
        b_at, c_at, moves, b_shown, rect = place(layout, wb, hb, wc, hc)
        canvas = np.zeros((rect[3], rect[2]), dtype=np.uint32)

        def paste(image, at):
            for r in range(image.shape[0]):
                py = at[1] + r - rect[1]
                if not 0 <= py < canvas.shape[0]:
                    continue
                for_cols = range(image.shape[1])
                xs = np.array([at[0] + k - rect[0] for k in for_cols])
                keep = (xs >= 0) & (xs < canvas.shape[1])
                canvas[py, xs[keep]] = image[r, keep]

        if b_shown:
            paste(b, b_at)
        paste(c, c_at)
        labels = []
        for layer in (0, 1):
            if layer == 0 and not b_shown:
                continue
            dx, dy = moves[layer]
            for x1, y1, x2, y2 in lists["lines"][layer] if layer < len(lists["lines"]) else []:
                stroke(canvas, rect, x1 + dx, y1 + dy, x2 + dx, y2 + dy, lists["markWidth"], white)
            for length, pen, x, y, value, label in lists["ticks"][layer] if layer < len(lists["ticks"]) else []:
                stroke(canvas, rect, x + dx, y + dy, x + length + dx, y + dy, pen, white)
                if label:
                    if layer == 0:
                        labels.append("%s %d %d left" % (label_text(value), x + dx - rect[0], y + dy - rect[1]))
                    else:
                        labels.append("%s %d %d right" % (label_text(value), x + length + dx - rect[0],
                                                          y + dy - rect[1]))
        canvas.tofile(os.path.join(out, "view_%d.raw" % layout))
        with open(os.path.join(out, "labels_%d.txt" % layout), "w") as f:
            f.write("".join(line + "\n" for line in labels))
        print(layout, *rect)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
