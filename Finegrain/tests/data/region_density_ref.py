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
"polygon:X,Y,X,Y,..." is the closed polygon of a trace's outline through its
points in their order. The region is REGION less EXCLUDED (a ring). Its
pixels are those whose centres lie in it: in an ellipse, on its outline
counts as in; in a polygon, by the even-odd rule with rows and columns half
open (on row y an edge from (x0, y0) to (x1, y1) crosses where y0 <= y < y1
or y1 <= y < y0, at x0 + (y - y0) * (x1 - x0) / (y1 - y0), and the centre x
is in when an odd number of crossings lie at or left of it). Pixel (x, y)
covers the unit square around its centre, so the plane covers
-0.5 <= x < WIDTH - 0.5, likewise y.

Prints seven numbers: the region's pixels, those of them on the plane,
those on the plane whose value is not zero and not below THRESHOLD in that
frame, the density (the last over the second in per cent, to one decimal
as the analysis rounds it: half away from zero in float32), the region's
area inside the plane and its whole area, both in square millimetres
(Shapely), and the number of rows of its pixels on the plane.
"""
import math
import sys

import numpy as np
from shapely import affinity
from shapely.geometry import Point, Polygon, box


class Trace:
    """A closed polygon through the points in their order."""

    def __init__(self, text):
        v = [float(n) for n in text.split(",")]
        self.points = list(zip(v[0::2], v[1::2]))

    def reach(self):
        return max(max(abs(x), abs(y)) for x, y in self.points)

    def centres_in(self, xs, ys):
        crossings = np.zeros(xs.shape, dtype=np.int64)
        n = len(self.points)
        for i in range(n):
            (x0, y0), (x1, y1) = self.points[i], self.points[(i + 1) % n]
            if y0 == y1:
                continue
            at = x0 + (ys - y0) * (x1 - x0) / (y1 - y0)
            crossings += (((y0 <= ys) != (y1 <= ys)) & (at <= xs)).astype(np.int64)
        return crossings % 2 == 1

    def polygon(self):
        return Polygon(self.points)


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


def centres_in(shape, xs, ys):
    if isinstance(shape, Trace):
        return shape.centres_in(xs, ys)
    cx, cy, a, b, angle = shape
    if a <= 0 or b <= 0:
        return np.zeros(xs.shape, bool)
    ux, uy = math.cos(angle), math.sin(angle)
    dx, dy = xs - cx, ys - cy
    p, q = dx * ux + dy * uy, dy * ux - dx * uy
    return (p / a) ** 2 + (q / b) ** 2 <= 1.0 + 1e-9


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
    outline = polygon_of(shapes[0])
    if len(shapes) == 2:
        region &= ~centres_in(shapes[1], gx, gy)
        on_plane &= ~centres_in(shapes[1], px, py)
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
    print(int(np.count_nonzero(region)), inside, counted, density, outline.intersection(plane).area * mm * mm,
          outline.area * mm * mm, rows)


if __name__ == "__main__":
    main()
