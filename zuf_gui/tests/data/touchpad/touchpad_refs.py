#!/usr/bin/python3
"""Reference renders of the touch-panel look, drawn with Pillow.

  touchpad_refs.py rule OUT W H OX OY X1 X2 Y LIGHT SHADOW...
      The backdrop, then the 3-D rule of the touch panel: the light line at
      Y, then for each SHADOW colour (inner first) the lines one step
      further above and below, each from X1 to X2 inclusive, all moved by
      the painter's origin (OX, OY).
  touchpad_refs.py icon OUT W H OX OY BW BH IW IH
      The backdrop, then an icon of IW x IH centred in a button of BW x BH
      whose top-left corner is at (OX, OY): both halves of the difference
      rounded toward zero, so an icon wider than the button starts left of
      it.
  touchpad_refs.py --png IN OUT W H

OUT receives little-endian 0xAARRGGBB words, rows top down. The backdrop
and the icon follow the formulas of the test (TouchPadToolTest.cpp).
"""
import os
import sys

from PIL import Image, ImageDraw

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from argb_pictures import png_command, write_argb  # noqa: E402


def backdrop(width, height):
    image = Image.new("RGBA", (width, height))
    image.putdata([((x * 5) & 0xFF, (y * 9) & 0xFF, 0x40, 0xFF) for y in range(height) for x in range(width)])
    return image


def icon(width, height):
    image = Image.new("RGBA", (width, height))
    image.putdata([((40 + x * 13) & 0xFF, (60 + y * 29) & 0xFF, 0x90, 0xFF)
                   for y in range(height) for x in range(width)])
    return image


def rgba(word):
    return ((word >> 16) & 0xFF, (word >> 8) & 0xFF, word & 0xFF, (word >> 24) & 0xFF)


def toward_zero_half(value):
    return int(value / 2)


def save(image, out):
    write_argb(out, [(a << 24) | (r << 16) | (g << 8) | b for r, g, b, a in image.getdata()])


def rule(args):
    out = args[0]
    w, h, ox, oy, x1, x2, y = (int(v) for v in args[1:8])
    light = int(args[8], 0)
    shadows = [int(v, 0) for v in args[9:]]
    image = backdrop(w, h)
    draw = ImageDraw.Draw(image)
    draw.line([(ox + x1, oy + y), (ox + x2, oy + y)], fill=rgba(light))
    for step, colour in enumerate(shadows, start=1):
        for row in (y - step, y + step):
            draw.line([(ox + x1, oy + row), (ox + x2, oy + row)], fill=rgba(colour))
    save(image, out)


def centred_icon(args):
    out = args[0]
    w, h, ox, oy, bw, bh, iw, ih = (int(v) for v in args[1:9])
    image = backdrop(w, h)
    image.paste(icon(iw, ih), (ox + toward_zero_half(bw - iw), oy + toward_zero_half(bh - ih)))
    save(image, out)


def main():
    if png_command(sys.argv):
        return
    kinds = {"rule": rule, "icon": centred_icon}
    kinds[sys.argv[1]](sys.argv[2:])


if __name__ == "__main__":
    main()
