"""Shape files and expected pictures of the shaped (erose) view.

  erose_ref.py shape <out.png> blob|full|absent
      writes a shape image with Pillow (key colour 0x3366CC).
  erose_ref.py expect <png> <key> <W> <H> <bg> <cell> <inset> <edge> <edgeColour> <out.argb>
      the W x H picture the view paints over a transparent one when its
      paint region is its shape: the background on the shape, the hatch of
      crosses (cell 0: none) over it, and the edge band (edge 0: none)
      outside it. Colours are hexadecimal 0xAARRGGBB words.
"""

import os
import sys

import numpy as np
from PIL import Image

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import argb_pictures  # noqa: E402

KEY = (0x33, 0x66, 0xCC)


def make_shape(path, kind):
    if kind == "full":
        # Larger than the views drawn over it, so that a view grows within it.
        a = np.zeros((40, 48, 4), np.uint8)
        a[:, :] = KEY + (255,)
    else:
        h, w = 32, 40
        a = np.zeros((h, w, 4), np.uint8)
        yy, xx = np.mgrid[0:h, 0:w]
        inside = ((xx - 20) / 13.0) ** 2 + ((yy - 16) / 10.0) ** 2 <= 1.0
        a[inside] = KEY + (255,)
        # A hole of another opaque colour, and key pixels that are not
        # fully opaque: neither belongs to the shape.
        a[14:17, 18:21] = (0x33, 0x66, 0xCD, 255)
        a[10, 12] = KEY + (254,)
        a[20, 28] = KEY + (128,)
        # A separate small piece.
        a[4:6, 34:36] = KEY + (255,)
        if kind == "absent":
            a[(a[:, :, 0] == KEY[0]) & (a[:, :, 1] == KEY[1]) & (a[:, :, 2] == KEY[2])] = (0x10, 0x20, 0x30, 255)
    Image.fromarray(a, "RGBA").save(path)


def contrast(bg):
    if (bg & 0xFF) < 0x80:
        return 0xFFFFFFFF
    if ((bg >> 8) & 0xFF) < 0x80:
        return 0xFFFFFF00
    if ((bg >> 16) & 0xFF) < 0x80:
        return 0xFFFF0000
    return 0xFF000000


def hatch(w, h, n, inset):
    out = np.zeros((h, w), bool)
    i = np.arange(n)
    rows = i[(i > inset) & (i < n - inset)]
    for top in range(0, h, n):
        for left in range(0, w, n):
            for r in rows:
                for c in (r, n - r):
                    if top + r < h and left + c < w:
                        out[top + r, left + c] = True
    return out


def expect(argv):
    png, key, W, H, bg, cell, inset, edge, edge_colour, out = argv
    key, bg, edge_colour = int(key, 16), int(bg, 16), int(edge_colour, 16)
    W, H, cell, inset, edge = int(W), int(H), int(cell), int(inset), int(edge)
    rgba = np.asarray(Image.open(png).convert("RGBA")).astype(np.uint32)
    ih, iw = rgba.shape[:2]
    word = (rgba[:, :, 3] << 24) | (rgba[:, :, 0] << 16) | (rgba[:, :, 1] << 8) | rgba[:, :, 2]
    mask = (rgba[:, :, 3] == 255) & ((word & 0xFFFFFF) == (key & 0xFFFFFF))

    # Pictures of the view's size: the shape is cut to it, and what the
    # band reaches beyond it is dropped.
    def fit(a):
        f = np.zeros((H, W), bool)
        hh, ww = min(H, a.shape[0]), min(W, a.shape[1])
        f[:hh, :ww] = a[:hh, :ww]
        return f

    pic = np.zeros((H, W), np.uint32)
    view = fit(mask)
    pic[view] = bg
    if cell > 0:
        pic[view & hatch(W, H, cell, inset)] = contrast(bg)
    if edge > 0:
        padded = np.pad(word, 1, constant_values=0xFFFFFFFF)
        differs = np.zeros_like(mask)
        for dy, dx in ((-1, 0), (1, 0), (0, -1), (0, 1)):
            differs |= padded[1 + dy:1 + dy + ih, 1 + dx:1 + dx + iw] != word
        border = np.zeros_like(mask)
        border[0, :] = border[-1, :] = border[:, 0] = border[:, -1] = True
        points = mask & (border | differs)
        band = np.zeros((ih + 2 * edge, iw + 2 * edge), bool)
        for y, x in zip(*np.nonzero(points)):
            band[y:y + 2 * edge, x:x + 2 * edge] = True
        band = band[edge:edge + ih, edge:edge + iw] & ~mask
        pic[fit(band)] = edge_colour
    argb_pictures.write_argb(out, [int(v) for v in pic.ravel()])


def main(argv):
    if argb_pictures.png_command(argv):
        return 0
    if len(argv) == 4 and argv[1] == "shape":
        make_shape(argv[2], argv[3])
        return 0
    if len(argv) == 12 and argv[1] == "expect":
        expect(argv[2:])
        return 0
    sys.stderr.write(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
