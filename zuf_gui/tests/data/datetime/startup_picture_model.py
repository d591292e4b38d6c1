#!/usr/bin/python3
"""The start-up picture's painting by its rule, with numpy, on a canvas of
width x height pixels filled with a background colour; the widget sits at
the canvas origin with size ww x wh.

Without a block the widget's rectangle becomes 0xFF010101 (the colour
0x010101, opaque). With a pw x ph block of pixels the part of the block that
lies within the widget is copied as it is; the rest of the canvas is left
alone.

Usage: startup_picture_model.py <width> <height> <background> <ww> <wh>
                                <block.argb|-> <pw> <ph> <out.argb>
       startup_picture_model.py --png <in.argb> <out.png> <width> <height>
"""

import sys

import numpy as np

EMPTY = 0xFF010101


def main():
    if sys.argv[1] == "--png":
        from PIL import Image

        w, h = int(sys.argv[4]), int(sys.argv[5])
        words = np.fromfile(sys.argv[2], dtype="<u4").reshape(h, w)
        rgba = np.stack([(words >> 16) & 0xFF, (words >> 8) & 0xFF, words & 0xFF, (words >> 24) & 0xFF], axis=-1)
        Image.fromarray(rgba.astype(np.uint8), "RGBA").save(sys.argv[3])
        return
    w, h = int(sys.argv[1]), int(sys.argv[2])
    background = int(sys.argv[3], 0)
    ww, wh = int(sys.argv[4]), int(sys.argv[5])
    pw, ph = int(sys.argv[7]), int(sys.argv[8])
    canvas = np.full((h, w), background, dtype=np.uint32)
    if sys.argv[6] == "-":
        canvas[0:wh, 0:ww] = EMPTY
    else:
        block = np.fromfile(sys.argv[6], dtype="<u4").reshape(ph, pw)
        cw, ch = min(ww, pw), min(wh, ph)
        canvas[0:ch, 0:cw] = block[0:ch, 0:cw]
    canvas.astype("<u4").tofile(sys.argv[9])


if __name__ == "__main__":
    main()
