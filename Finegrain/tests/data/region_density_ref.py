#!/usr/bin/python3
"""The vessel density and area of a region on an analysis plane, in numpy
and Shapely, worked out from the region's shape alone.

  region_density_ref.py PLANES WIDTH HEIGHT FRAME THRESHOLD MM_PER_PIXEL REGION [EXCLUDED]

PLANES holds the frames' planes (float32, little-endian, frames x height x
width). REGION and EXCLUDED are ellipses, each given as the text
"X1,Y1,X2,Y2,X3,Y3,X4,Y4" of its four axis ends: sorted by x and then y,
one axis runs from the first to the last, the other between the middle two;
the centre is the first axis's midpoint, the half-axes half the two
lengths, the second axis perpendicular to the first. A REGION given as
"polygon:X,Y,X,Y,..." is the closed outline of a trace through its points
in their order, the region even-odd filling covers (zuf_base's
tests/support/outline_truth.py: each lobe of an outline that crosses
itself, and not what it goes round twice). The region is REGION less
EXCLUDED (a ring). Its pixels are those whose centres lie in it: in an
ellipse, on its outline counts as in; in a trace, a centre on the outline
is nudged a hair right on even rows and left on odd ones, down in even
columns and up in odd ones (outline_truth.centres_inside). Pixel (x, y)
covers the unit square around its centre, so the plane covers
-0.5 <= x < WIDTH - 0.5, likewise y.

Prints eight numbers: the region's pixels, those of them on the plane,
those on the plane whose value is not zero and not below THRESHOLD in that
frame, the density (the last over the second in per cent, to one decimal
as the analysis rounds it: half away from zero in float32), the region's
area inside the plane and its whole area, both in square millimetres
(Shapely), the number of rows of its pixels on the plane, and the density
by the pixels' shares of the region on the plane, unrounded: each pixel by
its centre, one on the outline counting a half (the share the outline
cuts off a pixel through its centre, on the average).
"""
import math
import pathlib
import sys

import numpy as np
from shapely import affinity
from shapely.geometry import Point, box

_top = pathlib.Path(__file__).resolve().parent
while not (_top / "zuf_base" / "tests" / "support").is_dir():
    _top = _top.parent
sys.path.insert(0, str(_top / "zuf_base" / "tests" / "support"))
import outline_truth  # noqa: E402


class Trace:
    """A closed polygon through the points in their order."""

    def __init__(self, text):
        v = [float(n) for n in text.split(",")]
        self.points = list(zip(v[0::2], v[1::2]))

    def reach(self):
        return max(max(abs(x), abs(y)) for x, y in self.points)

    def centres_in(self, xs, ys):
        return outline_truth.centres_inside(self.points, xs, ys)

    def shares(self, xs, ys):
        return outline_truth.centre_weights(self.points, xs, ys)

    def polygon(self):
        return outline_truth.region(self.points)


def shape_of(text):
    if text.startswith("polygon:"):
        return Trace(text[len("polygon:"):])
    return ellipse_of(text)


def reach_of(shape):
    if isinstance(shape, Trace):
        return shape.reach()
    return max(shape[2], shape[3]) + abs(shape[0]) + abs(shape[1])


def ellipse_of(text):
    v = [float(n) for n in text.split(",")]
    p = sorted(zip(v[0::2], v[1::2]))
    (x1, y1), (x2, y2) = p[0], p[3]
    return ((x1 + x2) / 2.0, (y1 + y2) / 2.0, math.hypot(x2 - x1, y2 - y1) / 2.0,
            math.hypot(p[2][0] - p[1][0], p[2][1] - p[1][1]) / 2.0, math.atan2(y2 - y1, x2 - x1))


def ellipse_value(shape, xs, ys):
    cx, cy, a, b, angle = shape
    ux, uy = math.cos(angle), math.sin(angle)
    dx, dy = xs - cx, ys - cy
    p, q = dx * ux + dy * uy, dy * ux - dx * uy
    return (p / a) ** 2 + (q / b) ** 2


def centres_in(shape, xs, ys):
    if isinstance(shape, Trace):
        return shape.centres_in(xs, ys)
    if shape[2] <= 0 or shape[3] <= 0:
        return np.zeros(xs.shape, bool)
    return ellipse_value(shape, xs, ys) <= 1.0 + 1e-9


def shares(shape, xs, ys):
    """Each pixel's share of the shape by its centre: a half on its outline."""
    if isinstance(shape, Trace):
        return shape.shares(xs, ys)
    if shape[2] <= 0 or shape[3] <= 0:
        return np.zeros(xs.shape)
    value = ellipse_value(shape, xs, ys)
    return np.where(np.abs(value - 1.0) <= 1e-9, 0.5, np.where(value < 1.0, 1.0, 0.0))


def polygon_of(shape):
    if isinstance(shape, Trace):
        return shape.polygon()
    cx, cy, a, b, angle = shape
    shape = affinity.scale(Point(0.0, 0.0).buffer(1.0, 1024), a, b, origin=(0.0, 0.0))
    shape = affinity.rotate(shape, angle, origin=(0.0, 0.0), use_radians=True)
    return affinity.translate(shape, cx, cy)


def main():
    if len(sys.argv) not in (8, 9):
        sys.exit(__doc__)
    path, width, height, frame = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4])
    threshold, mm = np.float32(sys.argv[5]), float(sys.argv[6])
    planes = np.fromfile(path, dtype="<f4").reshape(-1, height, width)
    shapes = [shape_of(t) for t in sys.argv[7:]]
    reach = int(math.ceil(max(reach_of(e) for e in shapes))) + 2
    # Every pixel centre the region can hold, and those of the plane.
    gx, gy = np.meshgrid(np.arange(-reach, reach + 1, dtype=np.float64), np.arange(-reach, reach + 1, dtype=np.float64))
    px, py = np.meshgrid(np.arange(width, dtype=np.float64), np.arange(height, dtype=np.float64))
    region, on_plane = centres_in(shapes[0], gx, gy), centres_in(shapes[0], px, py)
    weights = shares(shapes[0], px, py)
    outline = polygon_of(shapes[0])
    if len(shapes) == 2:
        region &= ~centres_in(shapes[1], gx, gy)
        on_plane &= ~centres_in(shapes[1], px, py)
        weights = weights * (1.0 - shares(shapes[1], px, py))
        outline = outline.difference(polygon_of(shapes[1]))
    values = planes[frame][on_plane]
    counted = int(np.count_nonzero((values >= threshold) & (values != 0)))
    inside = int(np.count_nonzero(on_plane))
    density = 0.0
    if inside > 0:
        share = np.float32(counted) / np.float32(inside) * np.float32(100.0) * np.float32(10.0)
        density = float(np.floor(share + np.float32(0.5)) / np.float32(10.0))
    plane = box(-0.5, -0.5, width - 0.5, height - 0.5)
    rows = int(np.count_nonzero(on_plane.any(axis=1)))
    reached = (planes[frame] >= threshold) & (planes[frame] != 0)
    shared = float(weights.sum())
    share_density = 100.0 * float((weights * reached).sum()) / shared if shared > 0 else 0.0
    print(int(np.count_nonzero(region)), inside, counted, density, outline.intersection(plane).area * mm * mm,
          outline.area * mm * mm, rows, share_density)


if __name__ == "__main__":
    main()
