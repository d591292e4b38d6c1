#!/usr/bin/python3
"""Widths of texts as FreeType lays them out through python3-freetype:
the sum of the glyphs' advances, each truncated to whole pixels, as the
text reference render (text/render_text_ref.py) moves its pen.

Usage: text_widths.py <font file> <size in points> <dpi> <text>...
Prints one width per text, one a line.
"""

import sys

import freetype


def width(face, text):
    total = 0
    for ch in text:
        face.load_glyph(face.get_char_index(ord(ch)), freetype.FT_LOAD_NO_BITMAP)
        total += int(face.glyph.advance.x / 64)
    return total


def main():
    font, size, dpi = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
    face = freetype.Face(font)
    face.set_char_size(0, size * 64, dpi, dpi)
    for text in sys.argv[4:]:
        print(width(face, text))


if __name__ == "__main__":
    main()
