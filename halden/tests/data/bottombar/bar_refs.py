#!/usr/bin/python3
"""Reference picture of the measurement bottom bar: popping-list buttons of
the same size side by side, each showing its caption centred across at the
top and, under it, the text of its current value centred across, 3 pixels
above the bottom edge. Nothing else is painted: the bar's own background
shows through.

Positions come from the face's FreeType metrics alone, in whole pixels
(26.6 values truncated toward zero): a text's width is the sum of its
glyphs' advances, its height the face's line height. The caption's top is
3 pixels down: a widget's one-pixel border and its 2-pixel text margin.
Glyphs are
drawn as the text reference of the GUI toolkit draws them (its draw_text:
normal rendering, pen at the bearing, the framework's blend rule).

The caption colour is the button's: light grey when the list is closed,
the selected cyan while it is open.

Usage: bar_refs.py <font file> <caption points> <value points> <dpi>
                   <button width> <button height> <out.argb>
                   <caption>:<value>:<open|closed>...
       bar_refs.py --png <in.argb> <out.png> <width> <height>
"""

import os
import struct
import sys

import freetype

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "..",
                                "zuf_gui", "tests", "data", "text"))
from render_text_ref import draw_text, trunc64  # noqa: E402

COLOURS = {"closed": 0xFFCCCCCC, "open": 0xFF00D6CE}
VALUE_BOTTOM_GAP = 3
CAPTION_TOP = 3


def face_of(path, points, dpi):
    face = freetype.Face(path)
    face.set_char_size(0, points * 64, dpi, dpi)
    return face


def text_width(face, text):
    width = 0
    for ch in text:
        face.load_glyph(face.get_char_index(ord(ch)), freetype.FT_LOAD_NO_BITMAP)
        width += trunc64(face.glyph.advance.x)
    return width


def text_height(face):
    return trunc64(face.size.height)


def centred(width, text_w):
    # As C++ integer division: toward zero.
    return int((width - text_w) / 2)


def to_png(src, dst, width, height):
    try:
        from PIL import Image
    except ImportError:
        return
    with open(src, "rb") as f:
        words = struct.unpack("<%dI" % (width * height), f.read())
    image = Image.new("RGBA", (width, height))
    image.putdata([((w >> 16) & 255, (w >> 8) & 255, w & 255, w >> 24) for w in words])
    image.save(dst)


def main():
    if sys.argv[1] == "--png":
        to_png(sys.argv[2], sys.argv[3], int(sys.argv[4]), int(sys.argv[5]))
        return
    font, caption_pt, value_pt, dpi, bw, bh, out = sys.argv[1:8]
    caption_pt, value_pt, dpi, bw, bh = int(caption_pt), int(value_pt), int(dpi), int(bw), int(bh)
    buttons = [b.split(":") for b in sys.argv[8:]]
    width = bw * len(buttons)
    picture = [0] * (width * bh)
    caption_face = face_of(font, caption_pt, dpi)
    value_face = face_of(font, value_pt, dpi)
    for i, (caption, value, state) in enumerate(buttons):
        colour = COLOURS[state]
        # Each button paints into its own picture of its size.
        own = [0] * (bw * bh)
        x = min(bw, max(0, centred(bw, text_width(caption_face, caption))))
        draw_text(caption_face, own, bw, bh, x, CAPTION_TOP, colour, caption)
        if value:
            vx = centred(bw, text_width(value_face, value))
            vy = bh - text_height(value_face) - VALUE_BOTTOM_GAP
            draw_text(value_face, own, bw, bh, vx, vy, colour, value)
        for row in range(bh):
            picture[row * width + i * bw:row * width + (i + 1) * bw] = own[row * bw:(row + 1) * bw]
    with open(out, "wb") as f:
        f.write(struct.pack("<%dI" % len(picture), *picture))


if __name__ == "__main__":
    main()
