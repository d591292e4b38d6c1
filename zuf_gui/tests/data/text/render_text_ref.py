#!/usr/bin/python3
"""Reference render of one line of text, glyph by glyph, with FreeType
through python3-freetype: each glyph is loaded without embedded bitmaps,
rendered in normal (8-bit) mode and placed at the pen position plus its
bearing, below the top of the line by (ascender - bearing y); the pen then
advances by the glyph's advance. Coverage bytes are laid over the picture
with the framework's blend rule.

Usage: render_text_ref.py <font file> <size in points> <dpi> <pen colour hex>
                          <width> <height> <x> <y> <background hex> <text> <out.argb>
The picture starts filled with the background colour.
"""

import struct
import sys

import freetype


def blend(colour, background, alpha):
    if alpha == 0:
        return 0
    if alpha >= 255:
        return (colour & 0xFFFFFF) | (alpha << 24)
    beta = background >> 24
    f = 256 * alpha + (256 - alpha) * beta
    out = ((f >> 8) & 255) << 24
    for shift in (0, 8, 16):
        c = (colour >> shift) & 255
        k = (background >> shift) & 255
        out |= (((256 * alpha * c + (256 - alpha) * beta * k) // f) & 255) << shift
    return out


def trunc64(value):
    """26.6 fixed point to whole pixels, truncated toward zero."""
    return int(value / 64)


def draw_text(face, picture, width, height, x, y, colour, text):
    """Lays the glyphs of text over the picture from pen x, line top y, in
    the opaque colour; returns the pen after the last glyph."""
    ascender = face.size.ascender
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
    return x


def main():
    (font, size, dpi, pen, width, height, x, y, background, text, out) = sys.argv[1:12]
    size, dpi, width, height, x, y = int(size), int(dpi), int(width), int(height), int(x), int(y)
    colour = int(pen, 16) | 0xFF000000
    picture = [int(background, 16)] * (width * height)
    face = freetype.Face(font)
    face.set_char_size(0, size * 64, dpi, dpi)
    draw_text(face, picture, width, height, x, y, colour, text)
    with open(out, "wb") as f:
        f.write(struct.pack("<%dI" % len(picture), *picture))


if __name__ == "__main__":
    main()
