#!/usr/bin/python3
"""A model of the printed-picture rules: ink saving and text enhancement of
a 24-bit picture (bytes blue, green, red; rows in storage order) inside the
image area of a mask of the same size (mask pixels of three zero bytes).

The colour-key set holds every colour within the tolerance, per channel and
clamped, of the annotation colours; the layout keys are absent in the tests,
so each configurable colour is black (0).

Usage: ink_model.py <saveink|enhance> <width> <height> <picture> <mask> <out>
"""

import sys

WIDE = [0xFF0000, 0x00FF00]
DEFAULT = [0xFF00FF, 0xA60C19, 0x00B500, 0x3D98C5, 0x26A211, 0xA22611, 0xA2A211, 0xD82F2F, 0x6699FF, 0x26A211,
           0xD82F2F, 0xFFED39, 0x005282, 0x808000]
# TAC cursors (8) and quiver curves (10) at 10; segments (34 + 3) at 2.
CONFIGURED_WIDE = 8 + 10
CONFIGURED_DEFAULT = 17 * 2 + 3


def keys():
    found = set()

    def add(colour, t):
        r, g, b = colour >> 16 & 255, colour >> 8 & 255, colour & 255
        for dr in range(-t, t + 1):
            for dg in range(-t, t + 1):
                for db in range(-t, t + 1):
                    rr = min(255, max(0, r + dr))
                    gg = min(255, max(0, g + dg))
                    bb = min(255, max(0, b + db))
                    found.add(rr << 16 | gg << 8 | bb)

    for c in WIDE:
        add(c, 10)
    for c in DEFAULT:
        add(c, 2)
    if CONFIGURED_WIDE:
        add(0, 10)
    if CONFIGURED_DEFAULT:
        add(0, 2)
    return found


def colour(p, i):
    return p[3 * i + 2] << 16 | p[3 * i + 1] << 8 | p[3 * i]


def put(p, i, v):
    p[3 * i] = p[3 * i + 1] = p[3 * i + 2] = v


def frame(p, w, h):
    for y in range(h):
        put(p, y * w, 0)
        put(p, y * w + w - 1, 0)
    for y in (0, h - 2):
        if y >= 0:
            for x in range(w):
                put(p, y * w + x, 0)


def save_ink(p, m, w, h, k):
    for i in range(w * h):
        if m[3 * i] or m[3 * i + 1] or m[3 * i + 2]:
            continue
        if colour(p, i) in k:
            continue
        put(p, i, 0 if p[3 * i] + p[3 * i + 1] + p[3 * i + 2] >= 200 else 255)
    frame(p, w, h)


def enhance(p, m, w, h, k):
    cls = [0] * (w * h)

    def area(i):
        return not (m[3 * i] or m[3 * i + 1] or m[3 * i + 2])

    for y in range(h):
        for x in range(w):
            i = y * w + x
            if not area(i):
                continue
            found = False
            for ny in (y - 1, y, y + 1):
                for nx in (x - 1, x, x + 1):
                    if found or not (0 <= nx < w and 0 <= ny < h):
                        continue
                    n = ny * w + nx
                    if cls[n] == 1:
                        found = True
                    elif cls[n] == 0 and area(n):
                        cls[n] = 1 if colour(p, n) in k else 255
                        found = cls[n] == 1
            if not found and p[3 * i] + p[3 * i + 1] + p[3 * i + 2] > 200:
                put(p, i, 255)
    frame(p, w, h)


def main():
    mode, w, h, picture, mask, out = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), *sys.argv[4:7]
    p = bytearray(open(picture, "rb").read())
    m = open(mask, "rb").read()
    (save_ink if mode == "saveink" else enhance)(p, m, w, h, keys())
    open(out, "wb").write(bytes(p))


if __name__ == "__main__":
    main()
