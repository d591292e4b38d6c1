#!/usr/bin/env python3
"""Reference pictures and levels of the automatic calculation on screen.

Each scene is a 320 x 160 framework screen of one background colour with
the calculation's elements painted on it, each element clipped to its
group (the image rectangle at the origin): the max and mean traces as
polylines of the rows of their levels, one segment per pair of columns,
each segment a straight line in the pen (8 drawn, 7 left out) whose
pattern starts again with the segment; the cycle lines as vertical
dash-dot lines (8, 3, 2, 3) from the image's top to its bottom edge at
the first cycle's start and every cycle's end; for a single cycle the
point marks in the pen (4 drawn, 1 left out, 2 wide): a cross at the
peak, a square at the trough and a bar with ticks at the end. Columns
past the main image's right edge wrap to its left edge. Colours are
opaque and drawn in the order max, mean, cycle lines, marks.

The envelope of both scenes, by phase p of a column in its cycle of 80:
level 20 + 4p up to p = 35, then 160 - 3 (p - 35); the mean trace is the
max trace's level halved (rounded down).

Levels (levels.tsv): the base line's speed-edge level
(reversed ? b - top : bottom - b - 1) x 256 / (bottom - top - 1) + 0.5,
truncated, 256 and more limited to 255.

    make_autocalc_refs.py <dir>          write <dir>/<scene>.argb, levels.tsv
    make_autocalc_refs.py --check <dir>  exit 1 when a file differs
    make_autocalc_refs.py --png in.argb out.png width height
"""

import math
import struct
import pathlib
import sys
from fractions import Fraction


# The toolkit's line walk and the reference files' command line, shared
# with the other reference scripts.
_top = pathlib.Path(__file__).resolve().parent
while not (_top / "zuf_gui" / "tests" / "support").is_dir():
    _top = _top.parent
sys.path.insert(0, str(_top / "zuf_gui" / "tests" / "support"))
sys.path.insert(0, str(_top / "gaugework" / "tests" / "support"))
from reference_files import run  # noqa: E402
from framework_lines import segment  # noqa: E402

WIDTH, HEIGHT = 320, 160
BACKGROUND = 0xFF202020
MAX_COLOUR = 0xFFFFFF00     # layout "MeasAutoMaxCurveColor" 16776960
MEAN_COLOUR = 0xFF00FFFF    # layout "MeasAutoMeanCurveColor" 65535
AXIS_COLOUR = 0xFF30A0FF    # layout "MeasAutoAxis" 3186943
POINT_COLOUR = 0xFFFF30FF   # layout "MeasAutoPointColor" 16724223
IMAGE = (0, 0, 320, 140)    # left, top, right, bottom (exclusive)
BASE_LINE = 130
TRACE_PEN = ((8, 7), (1, 0))
AXIS_PEN = ((8, 3, 2, 3), (1, 0, 1, 0))
MARK_PEN = ((4, 1), (2, 0))


def level_of_phase(p):
    return 20 + 4 * p if p <= 35 else 160 - 3 * (p - 35)


def f32(v):
    return struct.unpack("f", struct.pack("f", v))[0]


def base_line_level(reverse, top, bottom, base):
    rows = bottom - top - 1
    distance = base - top if reverse else bottom - base - 1
    step = f32(256.0 / rows)
    return min(int(math.trunc(f32(f32(distance * step) + 0.5))), 255)


def level_to_row(level, reverse, top, bottom, base):
    if level < 0:
        return level
    rows = bottom - top - 1
    if level == base_line_level(reverse, top, bottom, base):
        return base
    m = int(math.trunc(rows * 0.00390625 * level + 0.5))
    if reverse:
        row = top + m
        return row + 1 if row > base else row
    row = bottom - m - 1
    return row - 1 if row < base else row




def scan_ratio(p, q):
    adx, ady = abs(q[0] - p[0]), abs(q[1] - p[1])
    return f32(max(adx, ady) / f32(math.sqrt(f32(f32(adx * adx) + f32(ady * ady)))))


def pen_line(p, q, pen):
    """The dots of a line drawn through the framework's dash filter."""
    lengths, widths = pen
    dots = []
    cur, seg_count, total = 0, 1, 1
    period = f32(scan_ratio(p, q) * sum(lengths))
    threshold = period
    for x, y in segment(p, q):
        seg_count += 1
        total += 1
        w = widths[cur]
        if w == 1:
            dots.append((x, y))
        elif w > 1:
            for j in range(-(w // 2), w // 2 + w % 2):
                for i in range(-(w // 2), w // 2 + w % 2):
                    dots.append((x + i, y + j))
        if cur == len(lengths) - 1 and threshold <= total:
            cur, seg_count = 0, 1
            threshold = f32(threshold + period)
            continue
        if lengths[cur] < seg_count:
            cur += 1
            seg_count = 1
        if cur == len(lengths):
            cur = 0
            threshold = f32(threshold + period)
    return dots


def trace_dots(xs, levels):
    top, bottom = IMAGE[1], IMAGE[3]
    points = [(x, level_to_row(v, False, top, bottom, BASE_LINE)) for x, v in zip(xs, levels)]
    dots = []
    for p, q in zip(points, points[1:]):
        # A segment of eight dots or fewer is drawn whole by the pen,
        # whichever end it is walked from.
        assert max(abs(q[0] - p[0]), abs(q[1] - p[1])) <= 7
        dots += pen_line(p, q, TRACE_PEN)
    return dots


def geometry_indices(ys):
    """Peak and second indices of a trace of rows, as the calculation finds them."""
    v = [0 if y < 0 else BASE_LINE - y for y in ys]
    peak = 0
    for j in range(len(v)):
        if abs(v[peak]) < abs(v[j]):
            peak = j
    second, widest = peak, 0

    def consider(e):
        nonlocal second, widest
        difference = abs(v[e] - v[peak])
        if difference > widest:
            widest, second = difference, e

    for e in range(peak + 1, len(v) - 1):
        if (v[e - 1] >= v[e] and v[e + 1] >= v[e]) or (v[e] >= v[e - 1] and v[e] >= v[e + 1]):
            consider(e)
    consider(len(v) - 1)
    return peak, second


def reticle(point, kind):
    x, y = point
    if kind == 0:
        return [((x - 5, y), (x + 5, y)), ((x, y - 5), (x, y + 5))]
    if kind == 2:
        return [((x - 3, y - 3), (x + 3, y - 3)), ((x + 3, y - 3), (x + 3, y + 3)),
                ((x + 3, y + 3), (x - 3, y + 3)), ((x - 3, y + 3), (x - 3, y - 3))]
    return [((x - 5, y), (x + 5, y)), ((x - 5, y - 3), (x - 5, y + 3)), ((x + 5, y - 3), (x + 5, y + 3))]


def scene(bounds, main_right):
    """The elements of cycles between the boundary columns."""
    first = bounds[0]
    xs = list(range(first, bounds[-1] + 1))
    maxs = [level_of_phase((x - first) % 80) for x in xs]
    means = [v // 2 for v in maxs]
    elements = [(trace_dots(xs, maxs), MAX_COLOUR), (trace_dots(xs, means), MEAN_COLOUR)]
    for x in bounds:
        elements.append((pen_line((x, IMAGE[1]), (x, IMAGE[3]), AXIS_PEN), AXIS_COLOUR))
    if len(bounds) == 2:
        top, bottom = IMAGE[1], IMAGE[3]
        ys = [level_to_row(v, False, top, bottom, BASE_LINE) for v in maxs]
        peak, second = geometry_indices(ys)

        def wrapped(x, offset):
            return x - main_right + offset if x + offset > main_right else x + offset

        marks = []
        px = wrapped(first, peak)
        if not IMAGE[0] <= px <= IMAGE[2]:
            px = 0
        for point, kind in (((px, ys[peak]), 0), ((wrapped(first, second), ys[second]), 2),
                            ((wrapped(bounds[1], 0), ys[-1]), 4)):
            for p, q in reticle(point, kind):
                marks += pen_line(p, q, MARK_PEN)
        elements.append((marks, POINT_COLOUR))
    return elements


SCENES = {
    # Two cycles: both traces and three lines, no marks.
    "two_cycles": lambda: scene([30, 110, 190], 320),
    # One cycle past the main image's right edge (240): the marks wrap.
    "wrapped_peak": lambda: scene([220, 300], 240),
    # The point mode with its peak outside the image: nothing at all.
    "point_outside": lambda: [],
}

# bottom edge, top edge, base line row, reversed -> level
LEVEL_CASES = [(420, 20, 419, 0), (420, 20, 20, 0), (420, 20, 20, 1), (420, 20, 419, 1),
               (420, 20, 220, 0), (420, 20, 380, 0), (140, 0, 130, 0), (140, 0, 5, 1), (300, 44, 171, 0)]


def level(bottom, top, base, reverse):
    distance = base - top if reverse else bottom - base - 1
    value = math.floor(Fraction(distance) * Fraction(256, bottom - top - 1) + Fraction(1, 2))
    return min(value, 255)


def levels_text():
    lines = ["# bottom\ttop\tbase_line\treversed\tlevel"]
    for bottom, top, base, reverse in LEVEL_CASES:
        lines.append("%d\t%d\t%d\t%d\t%d" % (bottom, top, base, reverse, level(bottom, top, base, reverse)))
    return ("\n".join(lines) + "\n").encode()


def render(elements):
    pixels = [BACKGROUND] * (WIDTH * HEIGHT)
    left, top, right, bottom = IMAGE
    for dots, colour in elements:
        for x, y in dots:
            if left <= x < right and top <= y < bottom and 0 <= x < WIDTH and 0 <= y < HEIGHT:
                pixels[y * WIDTH + x] = colour
    return b"".join(struct.pack("<I", p) for p in pixels)


def outputs(folder):
    files = {"%s/draw/%s.argb" % (folder, name): render(make()) for name, make in SCENES.items()}
    files["%s/levels.tsv" % folder] = levels_text()
    return files


def main(argv):
    return run(argv, __doc__, outputs)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
