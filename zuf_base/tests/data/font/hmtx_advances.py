"""Pixel advances of characters as the font's hmtx table gives them.

usage: hmtx_advances.py FONT SIZE DPI TEXT...
Prints one line per TEXT: the advance of each character in whole pixels,
the design advance scaled to SIZE points at DPI and rounded to the nearest
pixel (the font's integer-ppem flag rounds the pixel size first).
"""
import math
import sys

from fontTools.ttLib import TTFont


def main():
    path, size, dpi = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
    font = TTFont(path, lazy=True)
    upem = font["head"].unitsPerEm
    ppem = size * dpi / 72
    if font["head"].flags & 0x8:
        ppem = math.floor(ppem + 0.5)
    cmap = font.getBestCmap()
    hmtx = font["hmtx"]
    for text in sys.argv[4:]:
        advances = []
        for ch in text:
            glyph = cmap.get(ord(ch), ".notdef")
            advances.append(math.floor(hmtx[glyph][0] * ppem / upem + 0.5))
        print(" ".join(str(a) for a in advances))


if __name__ == "__main__":
    main()
