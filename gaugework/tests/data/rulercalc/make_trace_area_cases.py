#!/usr/bin/python3
"""Case table of traced regions measuring a vessel density, worked out here
with NumPy and Shapely from the outlines alone, independently of the C++
code:

  trace-area-cases.tsv   one case a row:
      name       what the outline is and where the image's edge cuts it
      image      LEFT TOP RIGHT BOTTOM: the image covers the pixels
                 LEFT <= x < RIGHT, TOP <= y < BOTTOM, a pixel being the
                 unit square around its centre (x, y)
      outline    the vertices x y ... of the closed outline, as a hand
                 traces it (a circle: the pixels a pointer goes through
                 round it, each next one of the eight around the last)
      expected   Shapely's area of the outline polygon, its area inside the
                 image, the rows of pixel centres inside the image that it
                 covers, the pixels whose centres lie in it and those of
                 them inside the image; all in pixels

The outline's region is what even-odd filling covers: an outline that
crosses itself holds each lobe it makes, and not what it goes round twice.
A pixel's centre lies in it as zuf_base's tests/support/outline_truth.py
says: a centre on the outline is nudged a hair right on even rows and left
on odd ones, down in even columns and up in odd ones, so that about half of
an outline's own centres are in, on all its sides alike, and outlines that
tile share no pixel.

  make_trace_area_cases.py --write FOLDER   writes the table
  make_trace_area_cases.py --check FOLDER   fails when the table differs
"""

import math
import os
import sys

import pathlib

import numpy as np
from shapely.geometry import box

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import value_table  # noqa: E402

_top = pathlib.Path(__file__).resolve().parent
while not (_top / "zuf_base" / "tests" / "support").is_dir():
    _top = _top.parent
sys.path.insert(0, str(_top / "zuf_base" / "tests" / "support"))
import outline_truth  # noqa: E402

# The image: 400 x 300 pixels, away from the screen's corner.
LEFT, TOP, RIGHT, BOTTOM = 40, 30, 440, 330


def traced_circle(cx, cy, r, turns=1.0):
    """The pixels a pointer goes through round the circle, from its right
    end clockwise on the screen (y down): each next pixel one of the eight
    around the last. Past one turn, on round to where the hand stops (the
    outline closes from there back to its start)."""
    out = []
    steps = int(math.ceil(2 * math.pi * r * 8 * turns))
    for i in range(steps + (1 if turns != 1.0 else 0)):
        t = 2 * math.pi * turns * i / steps
        p = (int(round(cx + r * math.cos(t))), int(round(cy + r * math.sin(t))))
        if not out or p != out[-1]:
            out.append(p)
    if turns == 1.0:
        while len(out) > 1 and out[-1] == out[0]:
            out.pop()
    for a, b in zip(out, out[1:]):
        assert max(abs(a[0] - b[0]), abs(a[1] - b[1])) == 1, (cx, cy, r)
    return out


def bow_tie(cx, cy, r):
    """Two lobes, one gone round each way: the outline crosses itself at
    (cx, cy)."""
    return [(cx - r, cy - r // 2), (cx + r, cy + r // 2), (cx + r, cy - r // 2), (cx - r, cy + r // 2)]


def twice_round(cx, cy, r):
    """A hand that goes round once and again a little inside: the ring
    between the two turns is the region."""
    return traced_circle(cx, cy, r) + traced_circle(cx, cy, r * 0.7)


def star(cx, cy, r, points):
    out = []
    for i in range(2 * points):
        radius = r if i % 2 == 0 else r * 0.45
        t = 0.3 + math.pi * i / points
        out.append((int(round(cx + radius * math.cos(t))), int(round(cy + radius * math.sin(t)))))
    return out


def regular(cx, cy, r, corners, turn):
    return [(int(round(cx + r * math.cos(turn + 2 * math.pi * k / corners))),
             int(round(cy + r * math.sin(turn + 2 * math.pi * k / corners)))) for k in range(corners)]


def truth(vertices):
    region = outline_truth.region(vertices)
    gx, gy = outline_truth.grid(vertices)
    inside = outline_truth.centres_inside(vertices, gx, gy)
    on_image = (gx >= LEFT) & (gx < RIGHT) & (gy >= TOP) & (gy < BOTTOM)
    kept = inside & on_image
    image = box(LEFT - 0.5, TOP - 0.5, RIGHT - 0.5, BOTTOM - 0.5)
    rows = int(np.count_nonzero(kept.any(axis=1)))
    return (region.area, region.intersection(image).area, rows, int(np.count_nonzero(inside)),
            int(np.count_nonzero(kept)))


def places(vertices):
    """The outline (made round (0, 0)) inside the image, and past each edge
    with a third of its height or width outside."""
    xs = [v[0] for v in vertices]
    ys = [v[1] for v in vertices]
    width, height = max(xs) - min(xs), max(ys) - min(ys)
    mid_x = (LEFT + RIGHT) // 2 - (min(xs) + max(xs)) // 2
    mid_y = (TOP + BOTTOM) // 2 - (min(ys) + max(ys)) // 2
    out_x, out_y = max(2, int(round(width / 3.0))), max(2, int(round(height / 3.0)))

    def moved(dx, dy):
        return [(x + dx, y + dy) for x, y in vertices]

    return [("inside", moved(mid_x, mid_y)),
            ("past the top", moved(mid_x, TOP - out_y - min(ys))),
            ("past the bottom", moved(mid_x, BOTTOM - 1 + out_y - max(ys))),
            ("past the left", moved(LEFT - out_x - min(xs), mid_y)),
            ("past the right", moved(RIGHT - 1 + out_x - max(xs), mid_y))]


def g(v):
    return "%.9g" % float(v)


def make():
    rows = ["# name\timage\toutline\texpected"]
    shapes = []
    for r in (5, 8, 12, 17, 24, 33, 50):
        shapes.append(("circle r%d" % r, r, lambda cx, cy, r=r: traced_circle(cx, cy, r)))
    for r in (5, 12, 24, 50):
        shapes.append(("triangle r%d" % r, r, lambda cx, cy, r=r: regular(cx, cy, r, 3, 0.2)))
        shapes.append(("turned square r%d" % r, r, lambda cx, cy, r=r: regular(cx, cy, r, 4, 0.4)))
        shapes.append(("hexagon r%d" % r, r, lambda cx, cy, r=r: regular(cx, cy, r, 6, 0.0)))
        shapes.append(("star r%d" % r, r, lambda cx, cy, r=r: star(cx, cy, r, 5)))
    # Outlines that cross themselves.
    for r in (5, 12, 24, 50):
        shapes.append(("bow-tie r%d" % r, r, lambda cx, cy, r=r: bow_tie(cx, cy, r)))
        shapes.append(("circle r%d closed with an overshoot" % r, r,
                       lambda cx, cy, r=r: traced_circle(cx, cy, r, 1.1)))
        shapes.append(("circle r%d gone round twice" % r, r, lambda cx, cy, r=r: twice_round(cx, cy, r)))
    for name, r, outline in shapes:
        for place, vertices in places(outline(0, 0)):
            whole, inside, covered, pixels, kept = truth(vertices)
            if place == "inside":
                assert kept == pixels and abs(inside - whole) < 1e-9, name
            else:
                assert 0 < kept < pixels and inside < whole, (name, place)
            rows.append("%s %s\t%d %d %d %d\t%s\t%s %s %d %d %d" % (
                name, place, LEFT, TOP, RIGHT, BOTTOM, " ".join("%d %d" % v for v in vertices), g(whole),
                g(inside), covered, pixels, kept))
    return "\n".join(rows) + "\n"


def main(argv):
    if len(argv) != 3:
        sys.stderr.write(__doc__)
        return 2
    return value_table.run([argv[0], argv[1], os.path.join(argv[2], "trace-area-cases.tsv")], make(), __doc__)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
