#!/usr/bin/python3
"""Reference pictures of the screen capture, computed from the blending
rule and the scenes' descriptions alone (not from the C++ code).

Surfaces carry a pattern made by a small integer hash of (seed, x, y); the
tests fill the display surfaces with the same formula. Pictures are
0xAARRGGBB words, little-endian, rows top-down.

Usage: make_capture_refs.py [output folder]   (default: this folder)
       make_capture_refs.py --png <in.argb> <out.png> <width> <height>
         (turns a raw picture into a PNG, for the tests' mismatch reports)
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from argb_pictures import png_command, write_argb  # noqa: E402

W, H = 40, 30          # the main screen
TW, TH = 24, 16        # the touch-pad screen
M32 = 0xFFFFFFFF

# Surface seeds, as the test names them.
IMG, ECG, GUI, CURSOR = 1, 2, 3, 4
TP_BKG, TP_LAYER, TP_TOP = 11, 12, 13


def hash3(seed, x, y):
    h = ((x * 73856093) ^ (y * 19349663) ^ (seed * 83492791)) & M32
    h = ((h ^ (h >> 13)) * 0x5BD1E995) & M32
    return h ^ (h >> 15)


def layer_pixel(seed, x, y):
    """A surface pixel: a quarter transparent, a quarter opaque, the rest of
    any alpha."""
    h = hash3(seed, x, y)
    kind = h & 3
    if kind == 0:
        return h & 0x00FFFFFF
    if kind == 1:
        return h | 0xFF000000
    return h


def image_pixel(seed, x, y):
    """An ultrasound image pixel: opaque, an eighth of them 0, and opaque
    black along the diagonal."""
    if x == y:
        return 0xFF000000
    h = hash3(seed, x, y)
    return 0 if (h & 7) == 0 else (h | 0xFF000000)


def surface(seed, w=W, h=H):
    make = image_pixel if seed == IMG else layer_pixel
    return [[make(seed, x, y) for x in range(w)] for y in range(h)]


def blend(s, d):
    """A pixel s laid over d: alpha 255 replaces, 0 keeps, otherwise each
    channel moves toward s by a / 255, on signed integers truncated toward
    zero."""
    a = s >> 24
    if a == 255:
        return s | 0xFF000000
    if a == 0:
        return d

    def move(dc, sc):
        q = abs(a * (sc - dc)) // 255
        return dc + (q if sc >= dc else -q)

    out = 0
    for shift in (0, 8, 16):
        out |= move((d >> shift) & 255, (s >> shift) & 255) << shift
    da = d >> 24
    out |= move(da, a) << 24
    return out


def read(rect, pixels, layer, copy):
    """Reads the part of a screen-sized layer inside rect into pixels (a
    block of the rectangle's size)."""
    l, t, r, b = rect
    for y in range(t, b):
        for x in range(l, r):
            if 0 <= x < len(layer[0]) and 0 <= y < len(layer):
                i = (y - t) * (r - l) + (x - l)
                pixels[i] = layer[y][x] if copy else blend(layer[y][x], pixels[i])


def composite(rect, stack):
    """stack: (seed, copy) bottom first."""
    l, t, r, b = rect
    pixels = [0] * ((r - l) * (b - t))
    for seed, copy in stack:
        read(rect, pixels, surface(seed), copy)
    return pixels


# The GUI scene of the main screen: views in z-order as
# (left, top, right, bottom, colour, kind); "out" views are always left out
# of captures, "sys" (the system-layer child 0x1001011) only when it lies
# wholly inside the capture rectangle.
SCENE = [
    (2, 2, 20, 12, 0xFF3366CC, "in"),      # opaque view
    (10, 8, 30, 22, 0x80FF8800, "in"),     # translucent view
    (14, 14, 36, 28, 0x00000000, "in"),    # transparent view: nothing over the image
    (22, 3, 30, 9, 0xFF00FF00, "out"),     # a progress control (type 17)
    (4, 16, 12, 27, 0xC0123456, "out"),    # an IME bar (type 144)
    (6, 18, 10, 25, 0xFFABCDEF, "out"),    # its child
    (26, 11, 32, 16, 0x40FFFFFF, "sys"),   # the system-layer child
]


def inside(inner, outer):
    return outer[0] <= inner[0] and outer[1] <= inner[1] and inner[2] <= outer[2] and inner[3] <= outer[3]


def gui(rect):
    screen = [[0] * W for _ in range(H)]
    for l, t, r, b, colour, kind in SCENE:
        if kind == "out" or (kind == "sys" and inside((l, t, r, b), rect)):
            continue
        for y in range(t, b):
            for x in range(l, r):
                screen[y][x] = colour
    l, t, r, b = rect
    block = [0] * ((r - l) * (b - t))
    for y in range(t, b):
        for x in range(l, r):
            if 0 <= x < W and 0 <= y < H:
                block[(y - t) * (r - l) + (x - l)] = screen[y][x]
    return block


def frame(rect, stack_without_gui):
    under = composite(rect, stack_without_gui)
    over = gui(rect)
    return [blend(g, u) for g, u in zip(over, under)]


# Image-region objects of the application layer: (rect, type).
REGIONS = [((0, 0, 6, 5), 138), ((25, 20, 45, 35), 139), ((8, 10, 16, 14), 137)]


def mask(rect):
    l, t, r, b = rect
    img = surface(IMG)
    out = []
    for y in range(t, b):
        for x in range(l, r):
            white = 0 <= x < W and 0 <= y < H and img[y][x] != 0
            for (rl, rt, rr, rb), kind in REGIONS:
                if kind in (138, 139) and rl <= x < rr and rt <= y < rb:
                    white = True
            out.append(0xFFFFFFFF if white else 0)
    return out


def touchpad(stack):
    pixels = [0] * (TW * TH)
    for seed in stack:
        layer = surface(seed, TW, TH)
        read((0, 0, TW, TH), pixels, layer, seed == TP_BKG)
        if seed == TP_BKG:
            pixels = [p | 0xFF000000 for p in pixels]
    return pixels


CAPTURE = (5, 4, 32, 25)
PAST_EDGE = (30, 20, 50, 35)
WHOLE = (0, 0, W, H)

SCENES = {
    # all four surfaces, as the display shows them
    "merge_all": lambda: composite(WHOLE, [(IMG, True), (ECG, False), (GUI, False), (CURSOR, False)]),
    # the ultrasound surfaces under the GUI: image and ECG (GUI, cursor and
    # the topmost surface left out)
    "frame_image_only": lambda: composite(CAPTURE, [(IMG, True), (ECG, False)]),
    # with the ECG surface on top, it is the one left out
    "frame_image_only_ecg_top": lambda: composite(CAPTURE, [(IMG, True)]),
    "frame_gui": lambda: frame(CAPTURE, [(IMG, True), (ECG, False)]),
    "frame_gui_whole": lambda: frame(WHOLE, [(IMG, True), (ECG, False)]),
    "frame_gui_past_edge": lambda: frame(PAST_EDGE, [(IMG, True), (ECG, False)]),
    # back display mode: the GUI surface itself, topmost (cursor) left out
    "frame_back_mode": lambda: composite(CAPTURE, [(IMG, True), (ECG, False), (GUI, False)]),
    "mask": lambda: mask(CAPTURE),
    "mask_past_edge": lambda: mask(PAST_EDGE),
    "touchpad_all": lambda: touchpad([TP_BKG, TP_LAYER, TP_TOP]),
    "touchpad_skip_top": lambda: touchpad([TP_BKG, TP_LAYER]),
}


def main():
    if png_command(sys.argv):
        return
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    for name, make in SCENES.items():
        write_argb(os.path.join(folder, name + ".argb"), make())


if __name__ == "__main__":
    main()
