#!/usr/bin/python3
"""Writes the picture files the image manager tests read through the photo
image factory, with Pillow:
  photo.png  4 x 3 RGBA, pixel (x, y) = (40 + 50x, 30 + 60y, 200 - 40x, 255 - 60y)
  photo.jpg  16 x 8 RGB, left half (200, 40, 40), right half (40, 40, 200),
             quality 95 (decoders agree on flat blocks within a few levels)
  photo.xyz  the PNG's bytes under an extension no reader serves

Usage: make_imagemgr_files.py [output folder]   (default: this folder)
"""

import os
import sys

from PIL import Image


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    png = Image.new("RGBA", (4, 3))
    for y in range(3):
        for x in range(4):
            png.putpixel((x, y), (40 + 50 * x, 30 + 60 * y, 200 - 40 * x, 255 - 60 * y))
    png.save(os.path.join(out, "photo.png"))
    jpg = Image.new("RGB", (16, 8), (200, 40, 40))
    for y in range(8):
        for x in range(8, 16):
            jpg.putpixel((x, y), (40, 40, 200))
    jpg.save(os.path.join(out, "photo.jpg"), quality=95, subsampling=0)
    with open(os.path.join(out, "photo.png"), "rb") as f:
        data = f.read()
    with open(os.path.join(out, "photo.xyz"), "wb") as f:
        f.write(data)


if __name__ == "__main__":
    main()
