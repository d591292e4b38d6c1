#!/usr/bin/python3
"""Reference pictures of the animation and surface-unit tests.

The main display of the scenes is 32 x 24 pixels with four surfaces in
this drawing order: ultrasound image (seed 1), ECG (2), GUI (3), cursor (4).
Surface pixel (x, y) of seed s: colour from hash3(s, x, y); the image is
opaque, the layers are opaque or clear in pairs of pixels (x // 2), so a
layer pixel is either put over what lies below whole or leaves it.

Syn copies read every surface but the cursor inside the syn rectangle, the
image first (copied), each layer put over it, into a zeroed picture of the
rectangle's size:
  syn_equal: rectangle (4, 6, 16, 14) into a 12 x 8 unit (same size);
  syn_smaller: rectangle (2, 2, 8, 6) into a 12 x 8 unit: the copy placed
    at (2, 2) of a black (0xFF000000) frame;
  syn_pip: rectangle (10, 4, 22, 12) with a one-pixel 0xFF00FFFF border.

Moves: a 200 x 30 widget at (40, 20) of a black 320 x 120 main screen,
pixel (x, y) 0xFF000040 | (11x & 255) << 16 | (17y & 255) << 8, revealed
from its left edge starting 50 px in at uniform speed over 0.2 s; the
screen's rows 20 to 50 after ticks 1, 2 and 3 of 0.05 s:
  move_left_in_<tick>.

Writes <name>.argb (0xAARRGGBB words, little-endian, rows top-down) beside
this script, or into the folder given.
  make_animation_refs.py --png <in.argb> <out.png> <width> <height>
converts a picture for viewing.
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from argb_pictures import png_command, write_argb  # noqa: E402

M32 = 0xFFFFFFFF
W, H = 32, 24
UNIT_W, UNIT_H = 12, 8
SEEDS = (1, 2, 3, 4)
BORDER = 0xFF00FFFF


def hash3(seed, x, y):
    h = ((x * 73856093) ^ (y * 19349663) ^ (seed * 83492791)) & M32
    h = ((h ^ (h >> 13)) * 0x5BD1E995) & M32
    return h ^ (h >> 15)


def surface_pixel(seed, x, y):
    colour = hash3(seed, x, y) & 0x00FFFFFF
    if seed == 1:
        return colour | 0xFF000000
    opaque = hash3(seed + 100, x // 2, y) & 1
    return colour | (0xFF000000 if opaque else 0)


def syn_copy(rect):
    left, top, right, bottom = rect
    out = []
    for y in range(top, bottom):
        for x in range(left, right):
            pixel = 0
            for seed in SEEDS[:-1]:
                s = surface_pixel(seed, x, y)
                if seed == 1 or s >> 24 == 255:
                    pixel = s
            out.append(pixel)
    return out


def syn_smaller():
    rect = (2, 2, 8, 6)
    frame = [0xFF000000] * (UNIT_W * UNIT_H)
    copy = syn_copy(rect)
    width = rect[2] - rect[0]
    for row in range(rect[3] - rect[1]):
        for col in range(width):
            frame[(rect[1] + row) * UNIT_W + rect[0] + col] = copy[row * width + col]
    return frame


def syn_pip():
    frame = syn_copy((10, 4, 22, 12))
    for y in range(UNIT_H):
        for x in range(UNIT_W):
            if y in (0, UNIT_H - 1) or x in (0, UNIT_W - 1):
                frame[y * UNIT_W + x] = BORDER
    return frame


def widget_pixel(x, y):
    return 0xFF000040 | ((x * 11) & 0xFF) << 16 | ((y * 17) & 0xFF) << 8


def left_move_in(tick):
    # A 200 x 30 widget at (40, 20) revealed from its left edge, started 50
    # px in: uniform speed over 150 px in 0.2 s, ticks of 0.05 s; the part
    # shown is the picture's right (50 + d) px at the widget's left edge.
    # The band is the screen's rows 20..50 over a black screen.
    d = (37, 75, 112)[tick - 1]
    shown = 50 + d
    band = [0] * (320 * 30)
    for y in range(30):
        for x in range(shown):
            band[y * 320 + 40 + x] = widget_pixel(200 - shown + x, y)
    return band


SCENES = {
    "move_left_in_1": lambda: left_move_in(1),
    "move_left_in_2": lambda: left_move_in(2),
    "move_left_in_3": lambda: left_move_in(3),
    "syn_equal": lambda: syn_copy((4, 6, 16, 14)),
    "syn_smaller": syn_smaller,
    "syn_pip": syn_pip,
}


def main():
    if png_command(sys.argv):
        return
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    for name, make in SCENES.items():
        write_argb(os.path.join(folder, name + ".argb"), make())


if __name__ == "__main__":
    main()
