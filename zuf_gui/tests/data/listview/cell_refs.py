#!/usr/bin/python3
"""Reference renders of the list view's delete cell and of the pop-up
list's pattern button, drawn with Pillow from their descriptions alone.

Pictures are W x H words of 0xAARRGGBB, little-endian, rows top-down.

icons FOLDER
    Writes the three delete icons as opaque PNGs of distinct sizes and
    patterns: Dialog_ComboBox_Delete_Normal_Key.png (9 x 7),
    Dialog_ComboBox_Delete_Sink_Key.png (11 x 9) and
    Dialog_ComboBox_Delete_Float_Key.png (7 x 5), and the button's paste
    image BtnExFill.png, one pixel of 0x2A5B8C.
delete W H X Y WIDTH ITEM_HEIGHT STATE OUT.argb
    A transparent picture with the icon of STATE (Normal, Sink or Float)
    copied centred in the cell: its left at X + (WIDTH - icon width) / 2 and
    its top at Y + (ITEM_HEIGHT - icon height) / 2, both quotients cut
    towards zero; what falls outside the picture is dropped.
button W H FILL TEXT_WIDTH GLYPH_HEIGHT OUT.argb
    The button's one-pixel paste image tiled over it: the whole picture in
    the opaque colour FILL (hex). Prints the box the centred caption must
    lie in, "left top right bottom" (right and bottom excluded): left
    (W - TEXT_WIDTH) / 2 cut towards zero and kept within 0..W, top
    (H - GLYPH_HEIGHT) / 2.
--png in.argb out.png W H
    A raw picture as a PNG, for the tests' mismatch reports.
"""

import os
import struct
import sys

from PIL import Image

ICONS = {"Normal": (9, 7, 40), "Sink": (11, 9, 120), "Float": (7, 5, 200)}


def icon_image(state):
    w, h, base = ICONS[state]
    img = Image.new("RGB", (w, h))
    for y in range(h):
        for x in range(w):
            img.putpixel((x, y), ((base + 17 * x) & 255, (base + 31 * y) & 255, (base + 11 * (x + 2 * y)) & 255 | 1))
    return img


def trunc_div(a, b):
    q = abs(a) // b
    return q if a >= 0 else -q


def write_argb(path, w, h, pixels):
    with open(path, "wb") as f:
        for y in range(h):
            for x in range(w):
                f.write(struct.pack("<I", pixels[y][x]))


def icons(folder):
    Image.new("RGB", (1, 1), (0x2A, 0x5B, 0x8C)).save(os.path.join(folder, "BtnExFill.png"))
    for state in ICONS:
        icon_image(state).save(os.path.join(folder, "Dialog_ComboBox_Delete_%s_Key.png" % state))


def delete(w, h, x, y, width, item_height, state, out):
    canvas = [[0] * w for _ in range(h)]
    img = icon_image(state)
    iw, ih = img.size
    left = x + trunc_div(width - iw, 2)
    top = y + trunc_div(item_height - ih, 2)
    for j in range(ih):
        for i in range(iw):
            px, py = left + i, top + j
            if 0 <= px < w and 0 <= py < h:
                r, g, b = img.getpixel((i, j))
                canvas[py][px] = 0xFF000000 | (r << 16) | (g << 8) | b
    write_argb(out, w, h, canvas)


def button(w, h, fill, text_width, glyph_height, out):
    colour = 0xFF000000 | int(fill, 16)
    canvas = [[colour] * w for _ in range(h)]
    write_argb(out, w, h, canvas)
    left = min(w, max(0, trunc_div(w - text_width, 2)))
    top = trunc_div(h - glyph_height, 2)
    print(left, top, min(w, left + text_width), top + glyph_height)


def to_png(src, dst, w, h):
    with open(src, "rb") as f:
        data = f.read()
    img = Image.new("RGBA", (w, h))
    for i in range(w * h):
        (v,) = struct.unpack_from("<I", data, 4 * i)
        img.putpixel((i % w, i // w), ((v >> 16) & 255, (v >> 8) & 255, v & 255, 255))
    img.save(dst)


def main():
    args = sys.argv[1:]
    if args[0] == "--png":
        to_png(args[1], args[2], int(args[3]), int(args[4]))
    elif args[0] == "icons":
        icons(args[1])
    elif args[0] == "delete":
        w, h, x, y, width, item_height = (int(v) for v in args[1:7])
        delete(w, h, x, y, width, item_height, args[7], args[8])
    elif args[0] == "button":
        button(int(args[1]), int(args[2]), args[3], int(args[4]), int(args[5]), args[6])


if __name__ == "__main__":
    main()
