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

import filecmp
import os
import struct
import sys
import tempfile

from PIL import Image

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


def picture(w, h, pixel):
    img = Image.new("RGB", (w, h))
    img.putdata([pixel(x, y) for y in range(h) for x in range(w)])
    return img


def argb(rgb):
    r, g, b = rgb
    return 0xFF000000 | r << 16 | g << 8 | b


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


def rgba(p):
    return ((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF, (p >> 24) & 0xFF)


def write_argb(path, canvas):
    words = [p for row in canvas for p in row]
    with open(path + ".argb", "wb") as f:
        f.write(struct.pack("<%dI" % len(words), *words))
    img = Image.new("RGBA", (len(canvas[0]), len(canvas)))
    img.putdata([rgba(p) for p in words])
    img.save(path + ".png", optimize=False)


def argb_to_png(source, target, width, height):
    with open(source, "rb") as f:
        data = f.read()
    words = struct.unpack("<%dI" % (width * height), data[:4 * width * height])
    img = Image.new("RGBA", (width, height))
    img.putdata([rgba(p) for p in words])
    img.save(target)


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


def check():
    here = os.path.dirname(os.path.abspath(__file__))
    with tempfile.TemporaryDirectory() as tmp:
        write_all(tmp)
        bad = []
        for root, _, files in os.walk(tmp):
            for name in files:
                made = os.path.join(root, name)
                kept = os.path.join(here, os.path.relpath(made, tmp))
                if name.endswith(".argb") and (not os.path.exists(kept) or not filecmp.cmp(made, kept, shallow=False)):
                    bad.append(os.path.relpath(made, tmp))
        if bad:
            print("differs from what the script writes: " + ", ".join(sorted(bad)))
            return 1
    return 0


def main():
    if len(sys.argv) == 6 and sys.argv[1] == "--png":
        argb_to_png(sys.argv[2], sys.argv[3], int(sys.argv[4]), int(sys.argv[5]))
        return 0
    if len(sys.argv) == 2 and sys.argv[1] == "--check":
        return check()
    write_all(sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
