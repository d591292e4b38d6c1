#!/usr/bin/python3
"""Backgrounds and reference renders of the pelvic-floor help picture.

The reference is worked out from the drawing rules of the picture, not from
the program: for the k-th point p of the list (x, y from the mode's table,
y mirrored to 330 - y when the picture is flipped) a 5 x 5 green square at
(x - 2 .. x + 2, y - 2 .. y + 2) inside the rounded 7 x 7 frame of the
marker (the frame's anti-aliased ring is not compared), the letter of p in
0xF7931E at its letter position moved 5 down, a 16 x 16 number circle of
one colour at (N.x + tw / 2 - 7, N.y + th / 2 - 3) and the number k + 1 in
black at (N.x, N.y + 5); then the green reference lines of the mode, two
or three pixels thick, and the organ names in 0xF0F0F0. w and h are the
advance and line height of "R" in the letter font, tw and th those of the
number text in the number font. Glyphs are rendered with FreeType and laid
over the picture with the framework's blend rule; a glyph pixel blended over
a pixel that is not compared is not compared either. Colours are compared
on red, green and blue, the stored picture having no alpha.

    help_picture.py background <out> <width> <height> <kind>
        kind: solid:RRGGBB, or pattern:<seed> (a picture whose every pixel
        differs from its neighbours); the format follows the suffix.
    help_picture.py check <actual.png> <background.png> <mode> <flip 0|1>
        <points, comma separated> <letter font> <letter size> <number font>
        <number size> <dpi> <circle RRGGBB> <diff.png>
        exit 0 when the pictures match, 1 (with the differing pixels
        listed and a difference picture written) otherwise.
"""

import pathlib
import sys

import freetype
from PIL import Image

_top = pathlib.Path(__file__).resolve().parent
while not (_top / "zuf_gui" / "tests" / "support").is_dir():
    _top = _top.parent
sys.path.insert(0, str(_top / "zuf_gui" / "tests" / "support"))
sys.path.insert(0, str(_top / "zuf_gui" / "tests" / "data" / "text"))
from framework_lines import segment  # noqa: E402
from render_text_ref import draw_text  # noqa: E402

SIZE = 330
GREEN = 0xFF00FF00
LETTER = 0xFFF7931E
ORGAN = 0xFFF0F0F0
LETTERS = "SPUERVCA"
TABLE_OTHER = [(136, 257), (15, 136), (210, 184), (202, 215), (249, 194), (275, 199)]
TABLE_MODE0 = [(83, 262), (21, 190), (131, 214), (126, 229), (153, 215), (165, 216), (218, 165), (203, 247)]


def background(out, width, height, kind):
    image = Image.new("RGB", (width, height))
    if kind.startswith("solid:"):
        c = int(kind[6:], 16)
        image.paste(((c >> 16) & 255, (c >> 8) & 255, c & 255), (0, 0, width, height))
    else:
        seed = int(kind.split(":")[1])
        image.putdata([(16 + (x * 7 + y * 3 + seed) % 200, 16 + (x * 5 + y * 11 + 2 * seed) % 200,
                        16 + (x * 13 + y * 2 + 3 * seed) % 200) for y in range(height) for x in range(width)])
    image.save(out)


class Picture:
    def __init__(self, pixels):
        self.px = pixels          # 0xAARRGGBB words
        self.known = [True] * len(pixels)

    def put(self, x, y, colour):
        if 0 <= x < SIZE and 0 <= y < SIZE:
            self.px[y * SIZE + x] = colour
            self.known[y * SIZE + x] = True

    def unknown(self, x, y):
        if 0 <= x < SIZE and 0 <= y < SIZE:
            self.known[y * SIZE + x] = False

    def text(self, face, x, y, colour, text):
        # Coverage first, on an empty picture: fully covered pixels become
        # known, partly covered ones keep what lay beneath.
        cover = [0] * (SIZE * SIZE)
        draw_text(face, cover, SIZE, SIZE, x, y, 0xFFFFFFFF, text)
        draw_text(face, self.px, SIZE, SIZE, x, y, colour, text)
        for i, c in enumerate(cover):
            if c and (c >> 24) == 255:
                self.known[i] = True


class Fonts:
    def __init__(self, path, size, dpi):
        self.face = freetype.Face(path)
        self.face.set_char_size(0, size * 64, dpi, dpi)

    def dim(self, text):
        width = 0
        for ch in text:
            self.face.load_glyph(self.face.get_char_index(ord(ch)), freetype.FT_LOAD_NO_BITMAP)
            width += int(self.face.glyph.advance.x / 64)
        return width, int(self.face.size.height / 64)


def point_of(mode, flip, p):
    x, y = (TABLE_MODE0 if mode == 0 else TABLE_OTHER)[p]
    return x, (SIZE - y if flip else y)


def label_position(mode, flip, p, letter, w, h):
    x, y = point_of(mode, flip, p)
    if mode == 0:
        f, g = w // 2 + 1, h // 2 + 1
        plain = {0: ((x - f, y), (x - 3 * f, y + g)), 1: ((x, y), (x, y)),
                 2: ((x - f, y - 3 * g), (x - 2 * f, y - 5 * g + 2)), 3: ((x, y), (x + 3 - 3 * f, y - g)),
                 4: ((x - f, y - 3 * g), (x - f, y - 5 * g + 2)), 5: ((x, y - 3 * g), (x + f, y - 5 * g + 2)),
                 6: ((x + f, y - 2 * g), (x - 2 * f, y - 2 * g - 3)),
                 7: ((x - 2 * f - 2, y - 2 * g), (x + 3 - f, y - 3 * g - 2))}
        mirrored = {0: ((x - 2 * f, y - 3 * g), (x, y - 4 * g)), 1: ((x, y), (x, y)),
                    2: ((x - f, y), (x - 2 * f, y + 2 * g + 2)), 3: ((x - 2 * f, y - 3 * g + 2), (x - 3 * f, y - 3)),
                    4: ((x - f, y), (x - f, y + 2 * g + 3)), 5: ((x, y), (x + f, y + 2 * g + 1)),
                    6: ((x + f, y - g - 4), (x - 2 * f, y + 1)),
                    7: ((x + 2 - f, y), (x + w // 2 - 1, y + 2 * g + 3))}
        a, n = (mirrored if flip else plain)[p]
        return a if letter else n
    if p in (3, 5):
        a = (x + 7, y - h // 2)
    else:
        a = (x, y - h - 7)
    n = (a[0] + w // 2, a[1] - h - 2) if p in (3, 5) else (x + w // 2, a[1] - h - 2)
    if flip:
        if p == 0:
            a, n = (a[0] - w // 2, a[1]), (n[0] - w // 2, n[1])
        elif p == 1:
            a, n = (x - w // 2, y + 5), (x, y + 10 + h)
        elif p == 2:
            a, n = (a[0] + 5, a[1] + 24), (n[0] + 5, n[1] + 24)
        elif p == 3:
            n = (a[0] + w + 3, a[1] - 5)
    return a if letter else n


def thick_line(pic, x1, y1, x2, y2):
    if x1 != x2 and abs((y2 - y1) / (x2 - x1)) <= 0.5:
        shifts = [(0, -1), (0, 0)]
    elif x1 == x2 or abs((y2 - y1) / (x2 - x1)) >= 2:
        shifts = [(-1, 0), (0, 0)]
    else:
        shifts = [(0, -1), (0, 0), (0, 1)]
    for dx, dy in shifts:
        for x, y in segment((x1 + dx, y1 + dy), (x2 + dx, y2 + dy)):
            pic.put(x, y, GREEN)


def render(bg_path, mode, flip, points, letter_font, number_font, circle):
    bg = Image.open(bg_path).convert("RGB")
    if bg.size != (SIZE, SIZE):
        bg = bg.resize((SIZE, SIZE), Image.LANCZOS)
    pic = Picture([0xFF000000 | (r << 16) | (g << 8) | b for (r, g, b) in bg.getdata()])
    w, h = letter_font.dim("R")
    for k, p in enumerate(points):
        x, y = point_of(mode, flip, p)
        for yy in range(y - 3, y + 4):
            for xx in range(x - 3, x + 4):
                if abs(xx - x) == 3 or abs(yy - y) == 3:
                    pic.unknown(xx, yy)
                else:
                    pic.put(xx, yy, GREEN)
        ax, ay = label_position(mode, flip, p, True, w, h)
        pic.text(letter_font.face, ax, ay + 5, LETTER, LETTERS[p])
        nx, ny = label_position(mode, flip, p, False, w, h)
        number = str(k + 1)
        tw, th = number_font.dim(number)
        cx, cy = nx + tw // 2 - 7, ny + th // 2 - 3
        for yy in range(cy, cy + 16):
            for xx in range(cx, cx + 16):
                pic.put(xx, yy, 0xFF000000 | circle)
        pic.text(number_font.face, nx, ny + 5, 0, number)
    sx, sy = point_of(mode, flip, 0)
    px, py = point_of(mode, flip, 1)
    if mode == 0:
        thick_line(pic, sx, sy, SIZE - 25, sy)
    elif mode == 1:
        thick_line(pic, px, py, sx, sy)
        thick_line(pic, sx, sy, SIZE - 25, sy)
    elif mode == 2:
        thick_line(pic, px, py, sx, sy)
        thick_line(pic, sx, sy, 2 * sx - px, 2 * sy - py)
    f = flip
    if mode != 0:
        labels = [("SP", 30 if f else 60, 137 if f else 152), ("Bladder", 118, 200 if f else 93)]
    else:
        labels = [("SP", 30 if f else 33, 100 if f else 210), ("Bladder", 72 if f else 77, 161 if f else 142),
                  ("Uterus", 117 if f else 153, 220 if f else 90), ("Rectum", 256 if f else 259, 156 if f else 150)]
    for text, x, y in labels:
        pic.text(letter_font.face, x, y, ORGAN, text)
    return pic


def check(argv):
    (actual, bg, mode, flip, points, lfont, lsize, nfont, nsize, dpi, circle, diff) = argv
    dpi = int(dpi)
    points = [int(p) for p in points.split(",")] if points else []
    pic = render(bg, int(mode), flip == "1", points, Fonts(lfont, int(lsize), dpi), Fonts(nfont, int(nsize), dpi),
                 int(circle, 16))
    image = Image.open(actual)
    if image.size != (SIZE, SIZE):
        print("size", image.size)
        return 1
    got = list(image.convert("RGB").getdata())
    bad = []
    out = Image.new("RGB", (SIZE, SIZE))
    marks = []
    for i, (r, g, b) in enumerate(got):
        want = pic.px[i] & 0xFFFFFF
        ok = not pic.known[i] or (r << 16 | g << 8 | b) == want
        marks.append((255, 0, 0) if not ok else ((r + 2 * 128) // 3, g // 3, b // 3))
        if not ok:
            bad.append((i % SIZE, i // SIZE, "%06X" % (r << 16 | g << 8 | b), "%06X" % want))
    if bad:
        out.putdata(marks)
        out.save(diff)
        print(len(bad), "pixels differ; first:", bad[:20])
        return 1
    return 0


def main():
    if sys.argv[1] == "background":
        background(sys.argv[2], int(sys.argv[3]), int(sys.argv[4]), sys.argv[5])
        return 0
    if sys.argv[1] == "check":
        return check(sys.argv[2:])
    print(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main())
