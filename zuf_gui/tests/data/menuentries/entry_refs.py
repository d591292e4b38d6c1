#!/usr/bin/python3
"""Reference renders of menu entries, drawn with Pillow from their
descriptions alone.

Pictures are W x H words of 0xAARRGGBB, little-endian, rows top-down.

icon FOLDER
    Writes the command entry's normal-state icon Go_Normal.png, an opaque
    12 x 10 picture of a gradient pattern.
separator W H OUT.argb
    A transparent picture with the separator's two lines: row 0 from x 0 to
    W - 1 in 0x000609, row 1 the same in 0x062F41, both opaque.
cmdicon W H INDENT OUT.argb
    A transparent picture with the icon copied at its right end: its left
    at W - INDENT - 12, its top at (H - 10) / 2 cut towards zero.
caption W H INDENT TOP WIDTH GLYPH_HEIGHT BACKGROUND OUT.argb
    The title painter's picture without its caption: the whole picture in
    the opaque colour BACKGROUND (hex, the one-pixel paste image tiled).
    Prints the box the caption must lie in, "left top right bottom" (right
    and bottom excluded): left INDENT, top TOP, right INDENT + WIDTH kept
    within W, bottom TOP + GLYPH_HEIGHT kept within H.
--png in.argb out.png W H
    A raw picture as a PNG, for the tests' mismatch reports.
"""

import struct
import sys

from PIL import Image

ICON_W, ICON_H = 12, 10


def icon_image():
    img = Image.new("RGB", (ICON_W, ICON_H))
    for y in range(ICON_H):
        for x in range(ICON_W):
            img.putpixel((x, y), ((30 + 19 * x) & 255, (60 + 23 * y) & 255, (90 + 7 * (x + y)) & 255 | 1))
    return img


def write_argb(img, path):
    w, h = img.size
    with open(path, "wb") as out:
        for y in range(h):
            for x in range(w):
                r, g, b, a = img.getpixel((x, y))
                out.write(struct.pack("<I", (a << 24) | (r << 16) | (g << 8) | b))


def transparent(w, h):
    return Image.new("RGBA", (w, h), (0, 0, 0, 0))


def separator(w, h, path):
    img = transparent(w, h)
    for x in range(w):
        if h > 0:
            img.putpixel((x, 0), (0x00, 0x06, 0x09, 255))
        if h > 1:
            img.putpixel((x, 1), (0x06, 0x2F, 0x41, 255))
    write_argb(img, path)


def cmd_icon(w, h, indent, path):
    img = transparent(w, h)
    icon = icon_image().convert("RGBA")
    img.paste(icon, (w - indent - ICON_W, (h - ICON_H) // 2))
    write_argb(img, path)


def caption(w, h, indent, top, width, glyph_height, background, path):
    colour = int(background, 16)
    img = Image.new("RGBA", (w, h), ((colour >> 16) & 255, (colour >> 8) & 255, colour & 255, 255))
    write_argb(img, path)
    print(indent, top, min(w, indent + width), min(h, top + glyph_height))


def to_png(src, dst, w, h):
    with open(src, "rb") as f:
        data = f.read()
    img = Image.new("RGBA", (w, h))
    for i in range(w * h):
        (v,) = struct.unpack_from("<I", data, 4 * i)
        img.putpixel((i % w, i // w), ((v >> 16) & 255, (v >> 8) & 255, v & 255, (v >> 24) & 255))
    img.save(dst)


def main(argv):
    if argv[1] == "icon":
        icon_image().save(argv[2] + "/Go_Normal.png")
    elif argv[1] == "separator":
        separator(int(argv[2]), int(argv[3]), argv[4])
    elif argv[1] == "cmdicon":
        cmd_icon(int(argv[2]), int(argv[3]), int(argv[4]), argv[5])
    elif argv[1] == "caption":
        caption(*[int(v) for v in argv[2:8]], argv[8], argv[9])
    elif argv[1] == "--png":
        to_png(argv[2], argv[3], int(argv[4]), int(argv[5]))
    else:
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
