#!/usr/bin/python3
"""Writes the thumbnail element's fixture: thumb.jpg, a small JPEG picture
(20 x 12, 24-bit) as a data set would hold it, and thumb.bgr, the same
picture as Pillow decodes it, three bytes per pixel in blue, green, red
order, rows top-down (the layout of a decoded 24-bit bitmap).

Usage: make_thumbnail.py [output folder]   (default: this folder)
"""

import os
import sys

from PIL import Image

W, H = 20, 12


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    img = Image.new("RGB", (W, H))
    for y in range(H):
        for x in range(W):
            img.putpixel((x, y), (20 + x * 11, 30 + y * 17, 200 - x * 5 - y * 3))
    jpg = os.path.join(out, "thumb.jpg")
    img.save(jpg, quality=90, subsampling=0)
    decoded = Image.open(jpg).convert("RGB")
    with open(os.path.join(out, "thumb.bgr"), "wb") as f:
        for y in range(H):
            for x in range(W):
                r, g, b = decoded.getpixel((x, y))
                f.write(bytes((b, g, r)))


if __name__ == "__main__":
    main()
