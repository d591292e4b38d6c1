#!/usr/bin/python3
"""Reference pictures of the graph result windows, drawn with Pillow from
the layout rules alone: a histogram group (frame, graph window with axes,
ticks and bars, data window) and an elastography text group, each with the
boxes its texts must fall into (magenta in the picture, listed in a .boxes
file: L for a label ending at the box's right edge, V for a value starting
at its left edge), and a colour bar with more rows than pixels.

    graph_pictures.py <dir>                writes the files
    graph_pictures.py --check <dir>        exit 1 when a file differs
    graph_pictures.py --png in.argb out.png width height
"""

import pathlib
import sys

import numpy as np
from PIL import Image, ImageDraw

# The reference files' command line, shared with the other reference scripts.
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "support"))
from reference_files import argb_bytes, run  # noqa: E402

BACKDROP = (0x40, 0x50, 0x60, 0xFF)
TEXT_BOX = (0xFF, 0x00, 0xFF, 0xFF)
PEN = (0xC8, 0xC8, 0xC8, 0xFF)
BLACK = (0, 0, 0, 0xFF)
f32 = np.float32

LABEL_COLUMN = 110
ROW_Y0 = 2
ROW_STEP = 18


def rgb(colour):
    return ((colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF, 0xFF)


class Scene:
    def __init__(self, width, height):
        self.width = width
        self.height = height
        self.image = Image.new("RGBA", (width, height), BACKDROP)
        self.draw = ImageDraw.Draw(self.image)
        self.boxes = []

    def clip_line(self, clip, x0, y0, x1, y1, colour):
        """A one-pixel line cut by the clip rectangle (inclusive ends)."""
        left, top, right, bottom = clip
        x0, x1 = max(min(x0, x1), left), min(max(x0, x1), right - 1)
        y0, y1 = max(min(y0, y1), top), min(max(y0, y1), bottom - 1)
        if x0 <= x1 and y0 <= y1:
            self.draw.rectangle([x0, y0, x1, y1], fill=colour)

    def fill(self, x, y, w, h, colour):
        self.draw.rectangle([x, y, x + w - 1, y + h - 1], fill=colour)

    def text_box(self, kind, x0, y0, x1, y1):
        self.draw.rectangle([x0, y0, x1 - 1, y1 - 1], fill=TEXT_BOX)
        self.boxes.append("%s %d %d %d %d" % (kind, x0, y0, x1, y1))

    def rows(self, x, y, w, column, rows, first_from_column=False):
        """Rows of (label, value): labels end at the column, values start
        there; row 0's label starts at the column when asked."""
        for k, (label, value) in enumerate(rows):
            top = y + ROW_Y0 + ROW_STEP * k
            if label:
                if k == 0 and first_from_column:
                    self.text_box("V", x + column, top, x + w, top + ROW_STEP)
                else:
                    self.text_box("L", x, top, x + column, top + ROW_STEP)
            if value:
                self.text_box("V", x + column, top, x + w, top + ROW_STEP)


def histogram_group():
    """Window 1 of a group laid out in (0, 10, 396, 120): graph at
    (193, 25) 200 x 100, data window at (10, 25) 180 x 120, frame at
    (10, 10) 383 x 135."""
    s = Scene(420, 160)
    s.fill(10, 10, 383, 135, BLACK)
    gx, gy, gw, gh = 193, 25, 200, 100
    clip = (gx, gy, gx + gw, gy + gh)
    s.fill(gx, gy, gw, gh, rgb(0x202020))
    # Axes.
    s.clip_line(clip, gx, gy, gx, gy + gh - 3, PEN)
    s.clip_line(clip, gx, gy + gh - 3, gx + gw, gy + gh - 3, PEN)
    # Ticks from x 3, each step * x scale on.
    scale = (gw - 3) / gw
    step = f32(f32(gw) / f32(4))
    advance = f32(step * scale)
    t = f32(3.0)
    while t <= gw:
        x = int(t + f32(0.5))
        s.clip_line(clip, gx + x, gy + gh - 3, gx + x, gy + gh, PEN)
        t = f32(t + advance)
    # Bars of the counts scaled to the height less 5.
    counts = [0, 3, 7, 12, 20, 31, 40, 38, 30, 22, 15, 9, 5, 2, 1, 0]
    top = max(counts)
    base = gh - 3
    for i, v in enumerate(counts):
        h = int(f32(v) / f32(top) * f32(gh - 5))
        if h != 0:
            x = int(i * scale + 3 + 0.5)
            s.clip_line(clip, gx + x, gy + base - h, gx + x, gy + base, PEN)
    # The list: the window index, N, mean, peak share, SD.
    s.fill(10, 25, 180, 120, BLACK)
    s.rows(10, 25, 180, LABEL_COLUMN, [("Chart_Label:", "1"), ("N:", "235"), ("M:", "7.1"),
                                       ("MAX:", "17%"), ("SD:", "2.6")])
    return s


def text_group():
    """Window 1 of a strain text group laid out in (10, 22, 500, 134):
    column A at (53, 25); the record's flags move B, C and D to the layout
    of (10, 25): (236, 28), (309, 28), (382, 28). The group stays
    transparent: only texts are painted."""
    s = Scene(480, 180)
    s.rows(53, 25, 180, LABEL_COLUMN, [("No.1:", ""), ("", "A"), ("Mean:", "20.50%"), ("Max:", "40.25%"),
                                       ("Min:", "3.50%"), ("SD:", "6.25%")])
    s.rows(236, 28, 70, 0, [("", ""), ("", "Shell"), ("", "10.00%"), ("", "20.00%"), ("", "5.00%"),
                            ("", "2.50%")], True)
    s.rows(309, 28, 70, 0, [("", ""), ("", "A'"), ("", "30.00%"), ("", "60.00%"), ("", "10.00%"),
                            ("", "5.00%")], True)
    s.rows(382, 28, 80, 0, [("", ""), ("", "A/Shell"), ("", "2.05"), ("", "2.01"), ("", "0.70"),
                            ("", "2.50")], True)
    return s


def colour_bar():
    """A bar 20 x 10 of 16 rows of 16 levels at (2, 3): each column i,
    drawn at x = W - 1 - i, takes level L - trunc(L / W * i); row j spans
    trunc(H / R * j) to trunc(H / R * (j + 1)) - 1, skipped when it starts
    where the row before started, and a row whose band is empty covers the
    pixel it starts at; colour 0 is drawn as 0x010101."""
    s = Scene(24, 16)
    w, h, rows, levels = 20, 10, 16, 16
    table = colour_table()
    for i in range(w):
        x = w - 1 - i
        level = levels - int(f32(f32(levels) / f32(w)) * f32(i))
        previous = None
        for j in range(rows):
            low = min(max(int(f32(f32(h) / f32(rows)) * f32(j)), 0), h)
            high = min(max(int(f32(f32(h) / f32(rows)) * f32(j + 1)) - 1, 0), h)
            if j > 0 and low == previous:
                continue
            previous = low
            colour = table[j * levels + level - 1] or 0x010101
            # An empty band (more rows than pixels) is its first pixel.
            high = max(high, low)
            if low <= h - 1:
                s.draw.rectangle([2 + x, 3 + low, 2 + x, 3 + min(high, h - 1)], fill=rgb(colour))
    return s


def colour_table():
    """Entry j * 16 + l: red from the row, green from the level; entry 0 is
    0."""
    return [0 if n == 0 else (0xFF000000 | (n // 16) * 16 << 16 | (n % 16) * 16 << 8 | 0x40) for n in range(256)]


SCENES = {"hist_group": histogram_group, "text_group": text_group, "colour_bar_rows": colour_bar}


def outputs(folder):
    files = {}
    for name, make in SCENES.items():
        scene = make()
        files["%s/%s.argb" % (folder, name)] = argb_bytes(scene.image)
        files["%s/%s.boxes" % (folder, name)] = "".join(b + "\n" for b in scene.boxes).encode()
    return files


def main(argv):
    return run(argv, __doc__, outputs)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
