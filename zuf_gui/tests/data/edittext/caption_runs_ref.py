#!/usr/bin/python3
"""Reference render of an edit's caption runs with FreeType through
python3-freetype: runs of text in their own colours, each starting where the
previous one ended, drawn glyph by glyph as text/render_text_ref.py draws one
line.

Usage: caption_runs_ref.py <font file> <size> <dpi> <width> <height> <x> <y>
                           <background hex> <out.argb> (<colour hex> <text>)...
"""

import os
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "text"))

import freetype  # noqa: E402
from render_text_ref import draw_text  # noqa: E402


def main():
    font, size, dpi, width, height, x, y, background, out = sys.argv[1:10]
    size, dpi, width, height, x, y = int(size), int(dpi), int(width), int(height), int(x), int(y)
    runs = sys.argv[10:]
    picture = [int(background, 16)] * (width * height)
    face = freetype.Face(font)
    face.set_char_size(0, size * 64, dpi, dpi)
    for colour_hex, text in zip(runs[0::2], runs[1::2]):
        x = draw_text(face, picture, width, height, x, y, int(colour_hex, 16) | 0xFF000000, text)
    with open(out, "wb") as f:
        f.write(struct.pack("<%dI" % len(picture), *picture))


if __name__ == "__main__":
    main()
