#!/usr/bin/python3
"""Derives, from the pixels of each test skin picture alone, the nine-grid
information the image UI-info library must find for it: the used part of
the picture, the pixels each corner cell cuts away and the four band sizes.

The picture's shape is what the border rules accept:
  - a picture with alpha: fully opaque pixels;
  - an opaque picture whose top-left and top-right pixels are the same
    colour: every pixel of another colour (24-bit black reads as 0x010101);
  - any other opaque picture: its outer edge, so the whole rectangle.
A wide picture (height < width) is traced row by row: the first shape pixel
from the left and from the right of each row. Any other picture column by
column: from the top and from the bottom of each column. Each corner cell
takes the outline points from its end of the outline up to and including
the first one on the shape's bounding box; it cuts away the pixels of those
rows left (right) of the outline, or of those columns above (below) it, and
a band is the larger extent of the two corner cells on its side, cut so that
one column (row) stays between two bands that meet.

Written: img_ui_info_expected.txt, one line per picture:
  <name> ok <w> <h> <sx> <sy> <ex> <ey> <left> <right> <top> <bottom>
      TL=<x>,<y>;... BL=... TR=... BR=...
(corner pixels in each cell's own coordinates, sorted by row, then column),
or "<name> none" for a picture without a shape pixel.

Usage: derive_img_ui_info.py [skin folder]   (default: this folder)
"""

import os
import sys

from PIL import Image


def pixel_words(img):
    """The 32-bit 0xAARRGGBB words the library sees for the picture."""
    w, h = img.size
    words = {}
    for y in range(h):
        for x in range(w):
            if img.mode == "RGBA":
                r, g, b, a = img.getpixel((x, y))
                words[x, y] = (a << 24) | (r << 16) | (g << 8) | b
            else:
                r, g, b = img.convert("RGB").getpixel((x, y))
                word = 0xFF000000 | (r << 16) | (g << 8) | b
                words[x, y] = 0xFF010101 if word == 0xFF000000 else word
    return words


def shape_mask(img):
    w, h = img.size
    words = pixel_words(img)
    if img.mode == "RGBA":
        return {p for p, v in words.items() if v >> 24 == 0xFF}
    if words[0, 0] == words[w - 1, 0]:
        return {p for p, v in words.items() if v != words[0, 0]}
    return {(x, y) for (x, y) in words if x in (0, w - 1) or y in (0, h - 1)}


def outline(mask, w, h):
    """Near and far outline points per line, as (along, across) pairs in
    the tracing direction's own terms: for rows, along = y and the points'
    x is the scanned coordinate."""
    near, far = [], []
    lines, length = (h, w) if h < w else (w, h)
    for line in range(lines):
        hits = [i for i in range(length) if ((i, line) if h < w else (line, i)) in mask]
        if not hits:
            continue
        near.append((line, min(hits)))
        far.append((line, max(hits)))
    return near, far


def run_to_box(points, inside):
    """The points until and including the first that is not inside."""
    out = []
    for p in points:
        out.append(p)
        if not inside(p):
            break
    return out


def bbox(cells):
    xs = [x for x, _ in cells]
    ys = [y for _, y in cells]
    return (min(xs), min(ys), max(xs) + 1, max(ys) + 1) if cells else None


def derive(img):
    w, h = img.size
    mask = shape_mask(img)
    if not mask:
        return None
    rows = h < w
    near, far = outline(mask, w, h)
    # Bounding box of the traced shape.
    if rows:
        pts = [(s, l) for l, s in near] + [(s, l) for l, s in far]
    else:
        pts = [(l, s) for l, s in near] + [(l, s) for l, s in far]
    min_x = min(x for x, _ in pts)
    max_x = max(x for x, _ in pts)
    min_y = min(y for _, y in pts)
    max_y = max(y for _, y in pts)
    vw, vh = max_x - min_x + 1, max_y - min_y + 1

    def xy(line, s):
        return (s - min_x, line - min_y) if rows else (line - min_x, s - min_y)

    near_lo = min_x if rows else min_y
    far_hi = max_x if rows else max_y
    runs = {
        "first_near": run_to_box(near, lambda p: p[1] > near_lo),
        "last_near": run_to_box(near[::-1], lambda p: p[1] > near_lo),
        "first_far": run_to_box(far, lambda p: p[1] < far_hi),
        "last_far": run_to_box(far[::-1], lambda p: p[1] < far_hi),
    }
    if rows:
        corners = {"TL": runs["first_near"], "BL": runs["last_near"], "TR": runs["first_far"], "BR": runs["last_far"]}
    else:
        corners = {"TL": runs["first_near"], "TR": runs["last_near"], "BL": runs["first_far"], "BR": runs["last_far"]}

    cells = {}
    for name, run in corners.items():
        cut = set()
        for line, s in run:
            x, y = xy(line, s)
            left_or_top = name[0] == "T" if not rows else name[1] == "L"
            if rows:
                span = range(0, x) if left_or_top else range(x + 1, vw)
                cut |= {(i, y) for i in span}
            else:
                span = range(0, y) if left_or_top else range(y + 1, vh)
                cut |= {(x, j) for j in span}
        box = bbox(cut)
        if box is not None:
            # Into the cell's own coordinates: right and bottom cells are
            # moved by their size less the used part's.
            bw, bh = box[2] - box[0], box[3] - box[1]
            dx = bw - vw if name[1] == "R" else 0
            dy = bh - vh if name[0] == "B" else 0
            cut = {(x + dx, y + dy) for x, y in cut}
        cells[name] = (cut, box)

    def extent(name, axis):
        box = cells[name][1]
        return 0 if box is None else box[axis + 2] - box[axis]

    left = max(extent("TL", 0), extent("BL", 0))
    right = max(extent("TR", 0), extent("BR", 0))
    top = max(extent("TL", 1), extent("TR", 1))
    bottom = max(extent("BL", 1), extent("BR", 1))
    if left + right >= vw:
        left = vw - right - 1
    if top + bottom >= vh:
        top = vh - bottom - 1
    return {
        "size": (w, h),
        "start": (min_x, min_y),
        "end": (max_x + 1, max_y + 1),
        "bands": (left, right, top, bottom),
        "cells": {k: sorted(v[0], key=lambda p: (p[1], p[0])) for k, v in cells.items()},
    }


def describe(name, info):
    if info is None:
        return f"{name} none"
    nums = [*info["size"], *info["start"], *info["end"], *info["bands"]]
    parts = [f"{name} ok " + " ".join(str(n) for n in nums)]
    for cell in ("TL", "BL", "TR", "BR"):
        parts.append(cell + "=" + ";".join(f"{x},{y}" for x, y in info["cells"][cell]))
    return " ".join(parts)


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    icons = os.path.join(folder, "icons")
    lines = []
    for file in sorted(os.listdir(icons)):
        if file.endswith(".png"):
            lines.append(describe(file[:-4], derive(Image.open(os.path.join(icons, file)))))
    with open(os.path.join(folder, "img_ui_info_expected.txt"), "w", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
