#!/usr/bin/python3
"""Where a touch-panel button caption breaks, walked over its GBK bytes
with the glyph widths FreeType gives the face (python3-freetype; each
advance truncated to whole pixels, summed), independently of the C++ code.

Usage: wrap_walk.py <font file> <points> <dpi> <button width>
                    <user area width> <caption as hex>...
Prints one line per caption: kind first second margin line-width, where
kind is empty, one or two and the lines are hex ("-" when empty).
"""

import sys

import freetype

MARGIN = 14
HYPHEN_FREE_MARGIN = 4
BLANKS = b" \t\n\r\v\f"


def char_len(data, i):
    return 1 if data[i] < 0x80 else 2


def width_of(face, data):
    total = 0
    for ch in data.decode("gbk"):
        face.load_glyph(face.get_char_index(ord(ch)), freetype.FT_LOAD_NO_BITMAP)
        total += int(face.glyph.advance.x / 64)
    return total


def word_end(data, i):
    if data[i] >= 0x80:
        return i + 2
    j = i
    while j < len(data) and data[j] < 0x80 and data[j] not in BLANKS:
        j += 1
    return j


def split(face, data, button_w, user_w):
    if not data:
        return ("empty", b"", b"", MARGIN, 0)
    whole = width_of(face, data)
    if whole <= user_w or whole <= button_w - MARGIN:
        return ("one", b"", b"", MARGIN, 0)
    margin, line_w, room = MARGIN, button_w - MARGIN, button_w - MARGIN
    used, words, i = 0, 0, 0
    while i < len(data):
        n = i + char_len(data, i)
        c = data[i]
        if c == 0x0A:
            return ("two", data[:i], data[n:], margin, line_w)
        if c == 0x0D:
            i = n
            continue
        if c < 0x80 and c in BLANKS:
            used += width_of(face, data[i:n])
            if used > room:
                return ("two", data[:i], data[n:], margin, line_w)
            i = n
            continue
        words += 1
        end = word_end(data, i)
        w = width_of(face, data[i:end])
        if used + w <= room:
            used += w
            i = end
            continue
        if c >= 0x80:
            if i == 0:
                return ("two", data, b"", margin, line_w)
            return ("two", data[:i], data[i:], margin, line_w)
        if words != 1:
            return ("two", data[:i], data[i:], margin, line_w)
        hyphen = width_of(face, b"-")
        cut, last = i, i
        while cut < len(data) and used + hyphen <= room:
            step = char_len(data, cut)
            used += width_of(face, data[cut:cut + step])
            last = cut
            cut += step
        if cut == len(data) or data[cut] == 0x20:
            margin, line_w = HYPHEN_FREE_MARGIN, button_w - HYPHEN_FREE_MARGIN
        elif cut != i:
            cut = last
        first = data[:cut]
        if cut != i and cut != end:
            first += b"-"
        return ("two", first, data[cut:], margin, line_w)
    # The mended case: never passed the room piece by piece.
    return ("two", data, b"", margin, line_w)


def main():
    font, points, dpi, button_w, user_w = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4]), int(sys.argv[5])
    face = freetype.Face(font)
    face.set_char_size(0, points * 64, dpi, dpi)
    for text in sys.argv[6:]:
        kind, first, second, margin, line_w = split(face, bytes.fromhex(text), button_w, user_w)
        print(kind, first.hex() or "-", second.hex() or "-", margin, line_w)


if __name__ == "__main__":
    main()
