#!/usr/bin/python3
"""Reference render of a page view: a canvas of zero words with the page's
pixel block copied unchanged at (X, Y), cut at the canvas edges.

  pdf_page.py OUT CANVAS_W CANVAS_H PAGE_W PAGE_H X Y

OUT receives the canvas as little-endian 32-bit words, rows top down. The
page's word at (x, y) has alpha ((x + 2y) * 5), red x * 7, green y * 13 and
blue (x + y) * 3, each modulo 256: the same formula as the test's page.
"""
import sys

import numpy as np


def page(width, height):
    y, x = np.mgrid[0:height, 0:width].astype(np.uint32)
    a = ((x + 2 * y) * 5) & 0xFF
    r = (x * 7) & 0xFF
    g = (y * 13) & 0xFF
    b = ((x + y) * 3) & 0xFF
    return (a << 24) | (r << 16) | (g << 8) | b


def main():
    out = sys.argv[1]
    cw, ch, pw, ph, px, py = (int(v) for v in sys.argv[2:8])
    canvas = np.zeros((ch, cw), dtype=np.uint32)
    block = page(pw, ph)
    # The part of the page that falls on the canvas.
    x0, y0 = max(px, 0), max(py, 0)
    x1, y1 = min(px + pw, cw), min(py + ph, ch)
    if x0 < x1 and y0 < y1:
        canvas[y0:y1, x0:x1] = block[y0 - py:y1 - py, x0 - px:x1 - px]
    canvas.astype("<u4").tofile(out)


if __name__ == "__main__":
    main()
