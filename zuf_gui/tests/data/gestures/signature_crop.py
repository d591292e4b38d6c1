#!/usr/bin/python3
"""The bounding box, by Pillow, of the pixels of a capture that differ from
the background colour (all four bytes compared), and the capture cropped
to it. Prints "left top right bottom" (right and bottom exclusive).

Usage: signature_crop.py <capture.argb> <width> <height> <background hex> <out.argb>
"""

import sys

from PIL import Image, ImageChops


def main():
    path, width, height = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
    background, out = int(sys.argv[4], 16), sys.argv[5]
    with open(path, "rb") as f:
        capture = Image.frombytes("RGBA", (width, height), f.read(), "raw", "BGRA")
    colour = ((background >> 16) & 255, (background >> 8) & 255, background & 255, background >> 24)
    diff = ImageChops.difference(capture, Image.new("RGBA", (width, height), colour)).split()
    ink = ImageChops.lighter(ImageChops.lighter(diff[0], diff[1]), ImageChops.lighter(diff[2], diff[3]))
    box = ink.getbbox()
    if box is None:
        sys.exit("no pixel differs from the background")
    with open(out, "wb") as f:
        f.write(capture.crop(box).tobytes("raw", "BGRA"))
    print(*box)


if __name__ == "__main__":
    main()
