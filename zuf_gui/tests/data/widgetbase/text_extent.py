#!/usr/bin/python3
"""Text extents of one face with FreeType through python3-freetype, in whole
pixels (26.6 values truncated toward zero): the line height, the tallest
glyph box (ascender plus descender) and, for each text, the sum of its
glyphs' advances.

Usage: text_extent.py <font file> <size in points> <dpi> <text>...
Prints "line <n>", "glyph <n>", then "width <n>" for each text.
"""

import sys

import freetype


def trunc64(value):
    return int(value / 64)


def main():
    font, size, dpi = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
    face = freetype.Face(font)
    face.set_char_size(0, size * 64, dpi, dpi)
    metrics = face.size
    print("line", trunc64(metrics.height))
    print("glyph", trunc64(metrics.ascender) + int(metrics.descender / -64))
    for text in sys.argv[4:]:
        width = 0
        for ch in text:
            face.load_glyph(face.get_char_index(ord(ch)), freetype.FT_LOAD_NO_BITMAP)
            width += trunc64(face.glyph.advance.x)
        print("width", width)


if __name__ == "__main__":
    main()
