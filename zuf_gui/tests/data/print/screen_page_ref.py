#!/usr/bin/python3
"""Reference render of a print-view page from the walker's calls (the line
format of if_calls.py, one page): the page filled white, lines in the pen
colour repeated once per pixel of line width (the width from millimetres at
the page's resolution, at least 1 for a positive width), text glyph by
glyph with FreeType at the display resolution in the size the screen
painter installs (the points less one half, truncated) placed on the
baseline (the line top is the baseline less the face's ascender), and
pictures not yet loaded as a frame in the pen colour.

Usage: screen_page_ref.py <calls> <width> <height> <page dpi> <display dpi> <out.argb>
       screen_page_ref.py --png <in.argb> <out.png> <width> <height>
"""

import math
import os
import struct
import sys

import freetype

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "text"))
import render_text_ref  # noqa: E402

FACES = {
    "DejaVu Sans": "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "DejaVu Serif": "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf",
    "DejaVu Sans Mono": "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf",
    "WenQuanYi Zen Hei": "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc",
}


class Page:
    def __init__(self, width, height, dpi, display):
        self.width, self.height, self.dpi, self.display = width, height, dpi, display
        self.pixels = [0xFFFFFFFF] * (width * height)
        self.pen = 0xFF000000
        self.line_width = 1
        self.face = None

    def put(self, x, y):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y * self.width + x] = self.pen

    def hline(self, x1, x2, y):
        for x in range(min(x1, x2), max(x1, x2) + 1):
            self.put(x, y)

    def vline(self, x, y1, y2):
        for y in range(min(y1, y2), max(y1, y2) + 1):
            self.put(x, y)

    def line(self, x1, y1, x2, y2):
        for k in range(self.line_width):
            if x1 == x2:
                self.vline(x1 + k, y1, y2)
            elif y1 == y2:
                self.hline(x1, x2, y1 + k)
            else:
                raise SystemExit("slanted lines are not modelled")

    def set_width(self, mm):
        pixels = math.trunc(self.dpi * (mm / 25.4))
        pixels = max(pixels, 0)
        if mm > 0.000001 and pixels == 0:
            pixels = 1
        self.line_width = pixels

    def set_font(self, face, points):
        size = math.trunc(points - 0.5)
        self.face = freetype.Face(FACES[face])
        self.face.set_char_size(0, size * 64, self.display, self.display)

    def text(self, x, y, text):
        if self.face is None:
            return
        top = y - render_text_ref.trunc64(self.face.size.ascender)
        render_text_ref.draw_text(self.face, self.pixels, self.width, self.height, x, top, self.pen, text)

    def frame(self, x, y, w, h):
        r, b = x + w - 1, y + h - 1
        self.line(x, y, r, y)
        self.line(x, y, x, b)
        self.line(x, b, r, b)
        self.line(r, y, r, b)


def render(lines, width, height, dpi, display):
    page = Page(width, height, dpi, display)
    for line in lines:
        f = line.split("|")
        kind = f[0]
        if kind == "pen":
            page.pen = int(f[1], 16)
        elif kind == "width":
            page.set_width(float(f[1]))
        elif kind == "font":
            page.set_font(f[1], float(f[2]))
        elif kind == "line":
            page.line(*map(int, f[1:5]))
        elif kind == "text":
            page.text(int(f[1]), int(f[2]), "|".join(f[3:]))
        elif kind == "image":
            page.frame(*map(int, f[1:5]))
    return page.pixels


def main():
    if sys.argv[1] == "--png":
        from PIL import Image
        raw, out, width, height = sys.argv[2], sys.argv[3], int(sys.argv[4]), int(sys.argv[5])
        data = open(raw, "rb").read()
        words = struct.unpack("<%dI" % (len(data) // 4), data)
        image = Image.new("RGB", (width, height))
        image.putdata([((w >> 16) & 255, (w >> 8) & 255, w & 255) for w in words])
        image.save(out)
        return
    calls, width, height, dpi, display, out = sys.argv[1], *map(int, sys.argv[2:6]), sys.argv[6]
    lines = [l.rstrip("\n") for l in open(calls, encoding="utf-8")]
    pixels = render(lines, width, height, dpi, display)
    with open(out, "wb") as f:
        f.write(struct.pack("<%dI" % len(pixels), *pixels))


if __name__ == "__main__":
    main()
