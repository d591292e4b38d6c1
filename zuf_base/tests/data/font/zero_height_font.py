"""Writes a one-glyph TrueType font whose vertical metrics are all 0, so
that its height in font units is 0.

usage: zero_height_font.py OUT
"""
import sys

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen


def main():
    pen = TTGlyphPen(None)
    pen.moveTo((100, 0))
    pen.lineTo((100, 700))
    pen.lineTo((500, 700))
    pen.lineTo((500, 0))
    pen.closePath()
    square = pen.glyph()
    empty = TTGlyphPen(None).glyph()

    builder = FontBuilder(1000, isTTF=True)
    builder.setupGlyphOrder([".notdef", "A"])
    builder.setupCharacterMap({ord("A"): "A"})
    builder.setupGlyf({".notdef": empty, "A": square})
    builder.setupHorizontalMetrics({".notdef": (600, 0), "A": (600, 100)})
    builder.setupHorizontalHeader(ascent=0, descent=0)
    builder.setupNameTable({"familyName": "Flat", "styleName": "Regular"})
    builder.setupOS2(sTypoAscender=0, sTypoDescender=0, sTypoLineGap=0, usWinAscent=0, usWinDescent=0)
    builder.setupPost(underlinePosition=-100, underlineThickness=50)
    builder.save(sys.argv[1])


if __name__ == "__main__":
    main()
