#!/usr/bin/python3
"""Reference render of a picture widget whose pixel block differs in size
from the widget: the widget's background colour, then the block pasted at
the top-left corner and cut at the widget's edges.

  picture_block.py OUT BLOCK_W BLOCK_H WIDGET_W WIDGET_H BACKGROUND

OUT receives the widget's pixels as little-endian 0xAARRGGBB words, rows top
down. The block's pixel at (x, y) is opaque with red x*7, green y*13 and
blue (x+y)*3 (each modulo 256), the same formula as the test's block.
"""
import struct
import sys

from PIL import Image


def block_image(width, height):
    image = Image.new("RGBA", (width, height))
    image.putdata([((x * 7) & 0xFF, (y * 13) & 0xFF, ((x + y) * 3) & 0xFF, 0xFF)
                   for y in range(height) for x in range(width)])
    return image


def main():
    out = sys.argv[1]
    bw, bh, ww, wh = (int(v) for v in sys.argv[2:6])
    bg = int(sys.argv[6], 0)
    widget = Image.new("RGBA", (ww, wh), ((bg >> 16) & 0xFF, (bg >> 8) & 0xFF, bg & 0xFF, (bg >> 24) & 0xFF))
    widget.paste(block_image(bw, bh), (0, 0))
    with open(out, "wb") as f:
        for r, g, b, a in widget.getdata():
            f.write(struct.pack("<I", (a << 24) | (r << 16) | (g << 8) | b))


if __name__ == "__main__":
    main()
