#!/usr/bin/python3
"""Reference pictures of the screen saver's reveal strategies, drawn with
Pillow from the description of the reveals alone.

A strategy view of W x H pixels painted over its whole area after some
steps: the near-black background (0x010101, drawn opaque) everywhere, and
the picture's own pixels, placed at (x, y), inside the strips revealed so
far. Left-right strips are (left, y, left + step, y + h) and
(right - step, y, right, y + h) with left starting at x, right at x + w and
both moving by the step (w // 19, at least 1) towards the middle;
top-bottom strips likewise over the height.

Usage: make_saver_refs.py [output folder]      writes picture_38x21.argb
       make_saver_refs.py --reveal <picture.argb> <pw> <ph> <W> <H> <x> <y>
                          <lr|tb> <steps> <out.argb>
       make_saver_refs.py --png <in.argb> <out.png> <width> <height>
"""

import os
import struct
import sys

from PIL import Image

BACKGROUND = 0xFF010101


def picture(w, h):
    return [0xFF000000 | (((x * 6) & 255) << 16) | (((y * 11) & 255) << 8) | (((x * y) + 40) & 255)
            for y in range(h) for x in range(w)]


def to_image(words, w, h):
    img = Image.new("RGBA", (w, h))
    img.putdata([((c >> 16) & 255, (c >> 8) & 255, c & 255, c >> 24) for c in words])
    return img


def from_image(img):
    return [(a << 24) | (r << 16) | (g << 8) | b for (r, g, b, a) in img.getdata()]


def read_argb(path, count):
    with open(path, "rb") as f:
        return list(struct.unpack("<%dI" % count, f.read(4 * count)))


def write_argb(path, words):
    with open(path, "wb") as f:
        f.write(struct.pack("<%dI" % len(words), *words))


def strips(kind, pw, ph, x, y, steps):
    out = []
    if kind == "lr":
        step = max(1, pw // 19)
        left, right = x, x + pw
        for _ in range(steps):
            out += [(left, y, left + step, y + ph), (right - step, y, right, y + ph)]
            left, right = left + step, right - step
    else:
        step = max(1, ph // 19)
        top, bottom = y, y + ph
        for _ in range(steps):
            out += [(x, top, x + pw, top + step), (x, bottom - step, x + pw, bottom)]
            top, bottom = top + step, bottom - step
    return out


def reveal(args):
    path, pw, ph, w, h, x, y, kind, steps, out = args
    pw, ph, w, h, x, y, steps = map(int, (pw, ph, w, h, x, y, steps))
    pic = to_image(read_argb(path, pw * ph), pw, ph)
    canvas = to_image([BACKGROUND] * (w * h), w, h)
    for (l, t, r, b) in strips(kind, pw, ph, x, y, steps):
        l, t, r, b = max(l, x), max(t, y), min(r, x + pw), min(b, y + ph)
        if l < r and t < b:
            canvas.paste(pic.crop((l - x, t - y, r - x, b - y)), (l, t))
    write_argb(out, from_image(canvas))


def main():
    if len(sys.argv) > 1 and sys.argv[1] == "--png":
        w, h = int(sys.argv[4]), int(sys.argv[5])
        to_image(read_argb(sys.argv[2], w * h), w, h).save(sys.argv[3])
        return
    if len(sys.argv) > 1 and sys.argv[1] == "--reveal":
        reveal(sys.argv[2:])
        return
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    write_argb(os.path.join(out, "picture_38x21.argb"), picture(38, 21))


if __name__ == "__main__":
    main()
