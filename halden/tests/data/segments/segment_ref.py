"""Colour-map images and expected segment pictures of the segment views.

  segment_ref.py map <out.png> <W> <H>
      writes a colour map with Pillow: three segments (0x112233 on the left
      half, 0x445566 top right, 0x778899 bottom right), a hole of a near
      colour in the left one and a key pixel that is not fully opaque.
  segment_ref.py expect <png> <key> <fill> <edge> <edgeColour> <out.argb>
      the picture one segment paints over a transparent one of the map's
      size: the fill on the opaque key pixels, and the edge band (edge 0:
      none) of side 2 x edge around every border pixel, outside the shape.
  segment_ref.py --png <in.argb> <out.png> <W> <H>
      converts a picture of 0xAARRGGBB words to PNG.
"""

import struct
import sys

import numpy as np
from PIL import Image


def make_map(path, w, h):
    a = np.zeros((h, w, 4), np.uint8)
    a[:, : w // 2] = (0x11, 0x22, 0x33, 255)
    a[: h // 2, w // 2:] = (0x44, 0x55, 0x66, 255)
    a[h // 2:, w // 2:] = (0x77, 0x88, 0x99, 255)
    a[h // 4: h // 4 + 3, 4:7] = (0x11, 0x22, 0x34, 255)
    a[h - 2, 2] = (0x11, 0x22, 0x33, 200)
    Image.fromarray(a, "RGBA").save(path)


def write_argb(path, words):
    with open(path, "wb") as f:
        f.write(struct.pack("<%dI" % len(words), *words))


def expect(png, key, fill, edge, edge_colour, out):
    key, fill, edge, edge_colour = int(key, 16), int(fill, 16), int(edge), int(edge_colour, 16)
    rgba = np.asarray(Image.open(png).convert("RGBA")).astype(np.uint32)
    h, w = rgba.shape[:2]
    word = (rgba[:, :, 3] << 24) | (rgba[:, :, 0] << 16) | (rgba[:, :, 1] << 8) | rgba[:, :, 2]
    mask = (rgba[:, :, 3] == 255) & ((word & 0xFFFFFF) == (key & 0xFFFFFF))
    pic = np.zeros((h, w), np.uint32)
    pic[mask] = fill
    if edge > 0:
        # Border pixels: shape pixels on the image's rim or beside a pixel of
        # another word.
        padded = np.pad(word, 1, constant_values=0xFFFFFFFF)
        differs = np.zeros_like(mask)
        for dy, dx in ((-1, 0), (1, 0), (0, -1), (0, 1)):
            differs |= padded[1 + dy:1 + dy + h, 1 + dx:1 + dx + w] != word
        rim = np.zeros_like(mask)
        rim[0, :] = rim[-1, :] = rim[:, 0] = rim[:, -1] = True
        band = np.zeros((h + 2 * edge, w + 2 * edge), bool)
        for y, x in zip(*np.nonzero(mask & (rim | differs))):
            band[y:y + 2 * edge, x:x + 2 * edge] = True
        pic[band[edge:edge + h, edge:edge + w] & ~mask] = edge_colour
    write_argb(out, [int(v) for v in pic.ravel()])


def to_png(src, dst, w, h):
    data = open(src, "rb").read()
    words = struct.unpack("<%dI" % (len(data) // 4), data)
    a = np.array(words, np.uint32).reshape(int(h), int(w))
    rgba = np.stack([(a >> 16) & 255, (a >> 8) & 255, a & 255, a >> 24], axis=-1).astype(np.uint8)
    Image.fromarray(rgba, "RGBA").save(dst)


def main(argv):
    if len(argv) == 6 and argv[1] == "--png":
        to_png(*argv[2:])
        return 0
    if len(argv) == 5 and argv[1] == "map":
        make_map(argv[2], int(argv[3]), int(argv[4]))
        return 0
    if len(argv) == 8 and argv[1] == "expect":
        expect(*argv[2:])
        return 0
    sys.stderr.write(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
