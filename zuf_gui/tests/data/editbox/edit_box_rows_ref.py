#!/usr/bin/python3
"""Reference render of the rows of a multi-line edit box with FreeType
through python3-freetype: each row starts at the left margin, one row step
below the previous one; the part of a row before its selection is written in
the normal colour; the selection gets a filled rectangle one line high and as
wide as the advances of its glyphs, and its text in the selected colour; the
rest follows in the normal colour. Glyphs are drawn as text/render_text_ref.py
draws one line.

Usage: edit_box_rows_ref.py <font file> <size> <dpi> <width> <height> <left>
                            <top> <row step> <line height> <background hex>
                            <normal hex> <selected hex> <brush hex> <out.argb>
                            (<before> <selected> <after>)...
"""

import os
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "text"))

import freetype  # noqa: E402
from render_text_ref import draw_text, trunc64  # noqa: E402


def advance(face, text):
    width = 0
    for ch in text:
        face.load_glyph(face.get_char_index(ord(ch)), freetype.FT_LOAD_NO_BITMAP)
        width += trunc64(face.glyph.advance.x)
    return width


def main():
    (font, size, dpi, width, height, left, top, step, line, background, normal, selected, brush,
     out) = sys.argv[1:15]
    size, dpi, width, height = int(size), int(dpi), int(width), int(height)
    left, top, step, line = int(left), int(top), int(step), int(line)
    normal = int(normal, 16) | 0xFF000000
    selected = int(selected, 16) | 0xFF000000
    brush = int(brush, 16) | 0xFF000000
    picture = [int(background, 16)] * (width * height)
    face = freetype.Face(font)
    face.set_char_size(0, size * 64, dpi, dpi)
    rows = sys.argv[15:]
    for index in range(0, len(rows), 3):
        before, chosen, after = rows[index:index + 3]
        y = top + (index // 3) * step
        x = draw_text(face, picture, width, height, left, y, normal, before)
        w = advance(face, chosen)
        for py in range(max(y, 0), min(y + line, height)):
            for px in range(max(x, 0), min(x + w, width)):
                picture[py * width + px] = brush
        draw_text(face, picture, width, height, x, y, selected, chosen)
        draw_text(face, picture, width, height, x + w, y, normal, after)
    with open(out, "wb") as f:
        f.write(struct.pack("<%dI" % len(picture), *picture))


if __name__ == "__main__":
    main()
