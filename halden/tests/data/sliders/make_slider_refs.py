#!/usr/bin/python3
"""Writes the pictures of the slider drawing tests and their references, all
from the one description below (integer geometry only, so the files are the
same on every run and every Pillow version):

  icons/HorizontalSlideRail_Normal.png     the rail, as wide as the rail
  icons/HorizontalSlideRail_Activated.png  the lit rail, narrower, so that
                                           it is scaled to the lit width
  icons/TouchPanel_SlideButton_Normal.png  the block, at the block's size
  rail_<value>.argb   the rail of a slider over 0..10 (step 1) at the value
  block.argb          the block without a caption

The skin scaler takes, for each target column j of a picture w wide drawn
w' wide, the source column j * w // w' (rows likewise), which the
references repeat here.

Raw .argb files hold 0xAARRGGBB words, little-endian, rows top-down; a .png
of the same pixels stands beside each for eyes.

Usage: make_slider_refs.py [output folder]
       make_slider_refs.py --png <in.argb> <out.png> <width> <height>
       make_slider_refs.py --check   (the files here are what this writes)
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from ref_pictures import argb, main, picture, write_argb  # noqa: E402

# The slider: its width, the rail's height (the slider is as high as the
# rail, so the rail stands at the slider's origin), the block's size, the
# range and the amount the lit part runs past the block's left edge.
SLIDER_W = 200
RAIL_H = 10
BLOCK_W, BLOCK_H = 50, 33
VALUE_MIN, VALUE_MAX = 0, 10
OVERLAP = 6
VALUES = [0, 5, 10]

LIT_W = 100


def rail_pixel(x, y):
    return (40 + y * 10, 60, 90 + (x % 7) * 5)


def lit_pixel(x, y):
    return (200, 100 + y * 10, 20 + x * 2)


def block_pixel(x, y):
    return (x * 5, 200 - y * 3, 120 + (x + y) % 3)


def progress_end(value):
    """The block's x for the value (truncated), plus the overlap."""
    free = SLIDER_W - BLOCK_W
    pixels_per_step = free / (VALUE_MAX - VALUE_MIN)
    return int((value - VALUE_MIN) * pixels_per_step) + OVERLAP


def rail_reference(value):
    end = min(progress_end(value), SLIDER_W)
    canvas = [[argb(rail_pixel(x, y)) for x in range(SLIDER_W)] for y in range(RAIL_H)]
    for y in range(RAIL_H):
        for x in range(end):
            canvas[y][x] = argb(lit_pixel(x * LIT_W // end, y))
    return canvas


def block_reference():
    return [[argb(block_pixel(x, y)) for x in range(BLOCK_W)] for y in range(BLOCK_H)]


def write_all(out):
    icons = os.path.join(out, "icons")
    os.makedirs(icons, exist_ok=True)
    picture(SLIDER_W, RAIL_H, rail_pixel).save(os.path.join(icons, "HorizontalSlideRail_Normal.png"), optimize=False)
    picture(LIT_W, RAIL_H, lit_pixel).save(os.path.join(icons, "HorizontalSlideRail_Activated.png"), optimize=False)
    picture(BLOCK_W, BLOCK_H, block_pixel).save(os.path.join(icons, "TouchPanel_SlideButton_Normal.png"),
                                                optimize=False)
    for value in VALUES:
        write_argb(os.path.join(out, "rail_%d" % value), rail_reference(value))
    write_argb(os.path.join(out, "block"), block_reference())


if __name__ == "__main__":
    sys.exit(main(__file__, write_all))
