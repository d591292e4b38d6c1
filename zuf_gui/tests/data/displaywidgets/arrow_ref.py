#!/usr/bin/python3
"""Reference render of an arrow with cairo from Python: the shaft from the
start to the end point, then two head strokes of length 10 ending at the end
point, 30 degrees either side of the shaft (each offset rounded half up and
truncated toward zero). Butt caps, grey antialiasing, a transparent picture.

Each stroke is drawn as the framework's painter draws it: the picture is kept
in straight alpha between strokes, premultiplied for the stroke, and pixels
the stroke leaves unchanged keep their straight value.

Usage: arrow_ref.py <width> <height> <colour hex> <line width>
                    <sx> <sy> <ex> <ey> <out.argb>
"""

import math
import os
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from straight_alpha import draw_over, set_source_word  # noqa: E402

HEAD = 10.0
TURN = 0.523598775


def angle_of(dx, dy):
    if abs(dx) < 1e-6 and abs(dy) < 1e-6:
        return 0.0
    r = math.sqrt(dx * dx + dy * dy)
    a = math.acos(dx / r)
    return -a if dy < 0 else a


def main():
    w, h = int(sys.argv[1]), int(sys.argv[2])
    colour = int(sys.argv[3], 16)
    line_width = int(sys.argv[4])
    sx, sy, ex, ey = (int(v) for v in sys.argv[5:9])
    out = sys.argv[9]
    a = angle_of(ex - sx, ey - sy)
    strokes = [((sx, sy), (ex, ey))]
    for turn in (-TURN, TURN):
        hx = ex - int(HEAD * math.cos(a + turn) + 0.5)
        hy = ey - int(HEAD * math.sin(a + turn) + 0.5)
        strokes.append(((hx, hy), (ex, ey)))
    kept = [0] * (w * h)
    for start, end in strokes:
        def stroke(cr, start=start, end=end):
            cr.set_line_width(line_width)
            set_source_word(cr, colour)
            cr.move_to(*start)
            cr.line_to(*end)
            cr.stroke()

        draw_over(kept, w, h, stroke)
        print("%d,%d" % start)
    with open(out, "wb") as f:
        f.write(struct.pack("<%dI" % len(kept), *kept))


if __name__ == "__main__":
    main()
