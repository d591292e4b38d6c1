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
from render_text_ref import blend, trunc64  # noqa: E402


def main():
    font, size, dpi, width, height, x, y, background, out = sys.argv[1:10]
    size, dpi, width, height, x, y = int(size), int(dpi), int(width), int(height), int(x), int(y)
    runs = sys.argv[10:]
    picture = [int(background, 16)] * (width * height)
    face = freetype.Face(font)
    face.set_char_size(0, size * 64, dpi, dpi)
    ascender = face.size.ascender
    for colour_hex, text in zip(runs[0::2], runs[1::2]):
        colour = int(colour_hex, 16) | 0xFF000000
        for ch in text:
            face.load_glyph(face.get_char_index(ord(ch)), freetype.FT_LOAD_NO_BITMAP)
            slot = face.glyph
            metrics = slot.metrics
            slot.render(freetype.FT_RENDER_MODE_NORMAL)
            bitmap = slot.bitmap
            left = x + trunc64(metrics.horiBearingX)
            top = y + trunc64(ascender - metrics.horiBearingY)
            for r in range(bitmap.rows):
                for c in range(bitmap.pitch):
                    value = bitmap.buffer[r * bitmap.pitch + c]
                    px, py = left + c, top + r
                    if value == 0 or not (0 <= px < width and 0 <= py < height):
                        continue
                    i = py * width + px
                    if value == 255:
                        picture[i] = colour
                    elif picture[i]:
                        picture[i] = blend(colour, picture[i], value)
                    else:
                        picture[i] = (colour & 0xFFFFFF) | (value << 24)
            x += trunc64(slot.advance.x)
    with open(out, "wb") as f:
        f.write(struct.pack("<%dI" % len(picture), *picture))


if __name__ == "__main__":
    main()
