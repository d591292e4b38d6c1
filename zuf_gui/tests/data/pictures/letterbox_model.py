#!/usr/bin/python3
"""The zoomed picture's frame by its rule, with numpy: a width x height frame
of 0xFF010101 with the fitted picture centred (whole-number halves), each
pixel made opaque and a pixel of value 0 shown as 0xFF010101.

Usage: letterbox_model.py <width> <height> <picture.argb> <pw> <ph> <out.argb>
"""

import sys

import numpy as np

BACKGROUND = 0xFF010101


def main():
    w, h = int(sys.argv[1]), int(sys.argv[2])
    pw, ph = int(sys.argv[4]), int(sys.argv[5])
    picture = np.fromfile(sys.argv[3], dtype="<u4").reshape(ph, pw)
    frame = np.full((h, w), BACKGROUND, dtype=np.uint32)
    shown = np.where(picture == 0, np.uint32(BACKGROUND), picture | np.uint32(0xFF000000))
    left, top = (w - pw) // 2, (h - ph) // 2
    frame[top:top + ph, left:left + pw] = shown
    frame.astype("<u4").tofile(sys.argv[6])


if __name__ == "__main__":
    main()
