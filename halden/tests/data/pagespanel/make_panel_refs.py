#!/usr/bin/python3
"""Writes the pictures of the pages panel tests and their references, all
from the one description below (integer geometry only, so the files are the
same on every run and every Pillow version):

  icons/TouchPanel_PageNumber_Icon_Nowaday.png     the current page's dot
  icons/TouchPanel_PageNumber_Icon_NonCurrent.png  the other pages' dot
  icons/PagesPanel_ClipOutline.png                 a one-colour outline on a
                                                   background colour
  dots_<total>_<current>.argb   the dots widget painted over the background
  clip_outline.argb             the clip region of the outline, as a mask
                                (white inside, black outside)

Raw .argb files hold 0xAARRGGBB words, little-endian, rows top-down; a .png
of the same pixels stands beside each for eyes.

Usage: make_panel_refs.py [output folder]
       make_panel_refs.py --png <in.argb> <out.png> <width> <height>
       make_panel_refs.py --check   (the files here are what this writes)
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from ref_pictures import argb, main, picture, write_argb  # noqa: E402

# The dots widget: its size, the point margin and the background it is
# painted over (the widget paints nothing but the dots).
DOTS_W, DOTS_H = 120, 16
DOTS_MARGIN = 4
DOTS_BACKGROUND = 0xFF102030
CASES = [(5, 0), (5, 2), (5, 4), (2, 1), (1, 0), (8, 7)]

CURRENT_W, CURRENT_H = 10, 10
OTHER_W, OTHER_H = 6, 6

# The clip outline: 40 x 24, background magenta, a closed outline of white
# two pixels thick whose sides slant in by one pixel per row near the top
# and the bottom; one row holds a single dot of outline only (no right edge).
CLIP_W, CLIP_H = 40, 24
CLIP_BACKGROUND = (255, 0, 255)
CLIP_INK = (255, 255, 255)


def current_dot(x, y):
    """A ring of cyan around a white centre, corners background-free."""
    if (x in (0, CURRENT_W - 1)) and (y in (0, CURRENT_H - 1)):
        return (0, 40, 60)
    if 3 <= x <= 6 and 3 <= y <= 6:
        return (255, 255, 255)
    return (0, 214, 206)


def other_dot(x, y):
    return (80, 90, 110) if (x + y) % 2 else (120, 130, 150)


def clip_pixel(x, y):
    """The outline: rows 2 to 21; the sides of row y start at the inset."""
    if y == 0 and x == 20:
        return CLIP_INK  # a lone dot: a left edge and no right edge
    if y < 2 or y > 21:
        return CLIP_BACKGROUND
    inset = max(0, 5 - y) + max(0, y - 18)
    left, right = 2 + inset, CLIP_W - 3 - inset
    if y in (2, 3, 20, 21):
        return CLIP_INK if left <= x <= right else CLIP_BACKGROUND
    if left <= x <= left + 1 or right - 1 <= x <= right:
        return CLIP_INK
    return CLIP_BACKGROUND


def dots_reference(total, current):
    """The row of dots: the run starts at (W - A(N-1) - C - (N+1)M) / 2 and
    each dot is drawn at x + M, centred vertically; x then advances by M
    and the dot's width."""
    canvas = [[DOTS_BACKGROUND] * DOTS_W for _ in range(DOTS_H)]
    x = (DOTS_W - OTHER_W * (total - 1) - CURRENT_W - (total + 1) * DOTS_MARGIN) // 2
    for i in range(total):
        cur = i == current
        w, h = (CURRENT_W, CURRENT_H) if cur else (OTHER_W, OTHER_H)
        pixel = current_dot if cur else other_dot
        left, top = x + DOTS_MARGIN, (DOTS_H - h) // 2
        for dy in range(h):
            for dx in range(w):
                if 0 <= left + dx < DOTS_W and 0 <= top + dy < DOTS_H:
                    canvas[top + dy][left + dx] = argb(pixel(dx, dy))
        x += DOTS_MARGIN + w
    return canvas


def clip_reference():
    """Per row: the first pixel unlike the background at j; the left edge is
    j plus the run of its colour from j rightward. From the last column
    leftward, the first pixel unlike the background at k > j; the right edge
    is k minus the run of its colour from k leftward. The row's rectangle
    spans [left, right) when k exists."""
    pixels = [[clip_pixel(x, y) for x in range(CLIP_W)] for y in range(CLIP_H)]
    mask = [[0xFF000000] * CLIP_W for _ in range(CLIP_H)]
    for y in range(CLIP_H):
        row = pixels[y]
        j = next((x for x in range(CLIP_W) if row[x] != CLIP_BACKGROUND), None)
        if j is None:
            continue
        run = 0
        while j + run < CLIP_W and row[j + run] == row[j]:
            run += 1
        left = j + run
        k = next((x for x in range(CLIP_W - 1, j, -1) if row[x] != CLIP_BACKGROUND), None)
        if k is None:
            continue
        run = 0
        while k - run >= 0 and row[k - run] == row[k]:
            run += 1
        right = k - run
        for x in range(left, right):
            mask[y][x] = 0xFFFFFFFF
    return mask


def write_all(out):
    icons = os.path.join(out, "icons")
    os.makedirs(icons, exist_ok=True)
    picture(CURRENT_W, CURRENT_H, current_dot).save(
        os.path.join(icons, "TouchPanel_PageNumber_Icon_Nowaday.png"), optimize=False)
    picture(OTHER_W, OTHER_H, other_dot).save(
        os.path.join(icons, "TouchPanel_PageNumber_Icon_NonCurrent.png"), optimize=False)
    picture(CLIP_W, CLIP_H, clip_pixel).save(os.path.join(icons, "PagesPanel_ClipOutline.png"), optimize=False)
    for total, current in CASES:
        write_argb(os.path.join(out, "dots_%d_%d" % (total, current)), dots_reference(total, current))
    write_argb(os.path.join(out, "clip_outline"), clip_reference())


if __name__ == "__main__":
    sys.exit(main(__file__, write_all))
